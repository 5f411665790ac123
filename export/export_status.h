#pragma once
// How an export ended, as its exit status: every draw is in the bank as the student reads it;
// the bank fell short (some draws were left out, versions are missing, or a text may be cut where
// the test program's question ends); nothing could be exported.

namespace exporting {

inline constexpr int kExportComplete = 0;
inline constexpr int kExportFellShort = 1;
inline constexpr int kExportFailed = 2;

}  // namespace exporting
