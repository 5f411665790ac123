#pragma once
// How an export ended, as its exit status: every draw is in the bank; some draws were left out or
// versions are missing; nothing could be exported.

namespace exporting {

inline constexpr int kExportComplete = 0;
inline constexpr int kExportDrawsLeftOut = 1;
inline constexpr int kExportFailed = 2;

}  // namespace exporting
