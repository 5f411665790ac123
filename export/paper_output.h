#pragma once
// Where a paper's PDF goes while it is typeset, a piece at a time, so that no more than a little
// of it is ever held: as for a bank (write_bank), a regular file, or a new one, takes its name only
// once the paper is complete, staged beside it; standard output, a FIFO or a device gets it whole
// once it is complete, gathered meanwhile in a private temporary directory. Until it is put in
// place nothing of it reaches the output.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "paper/paper_typesetting.h"
#include "toolkit/system/file_descriptor.h"
#include "toolkit/system/private_dir.h"
#include "toolkit/system/staged_file.h"

namespace exporting {

class PaperOutput {
 public:
  // For `output` as -o names it; none, or "-", is standard output.
  explicit PaperOutput(std::optional<std::string> output);
  PaperOutput(const PaperOutput&) = delete;
  PaperOutput& operator=(const PaperOutput&) = delete;

  // Makes ready to take the PDF; why it cannot ("TEST.pdf: Permission denied"), before any of it
  // is made.
  std::optional<std::string> open();
  // What the typesetter writes to; it takes no more after a failure, which failure() says.
  const paper::PdfWriter& writer() const { return writer_; }
  const std::optional<std::string>& failure() const { return failure_; }
  // Whether the PDF could still be put in place; why not.
  std::optional<std::string> replaceable() const;
  // Puts the PDF in place: the staged file takes its name, or the gathered one is written through
  // (to `out` for standard output). Why it could not be.
  std::optional<std::string> put_in_place(std::ostream& out);

 private:
  bool write(std::string_view bytes);
  bool flush();
  // The gathered PDF's file, for what is said of it.
  std::string gathered_file() const;

  std::optional<std::string> output_;
  // A regular file's place, or the private directory of a gathered PDF.
  std::unique_ptr<tk::StagedFile> staged_;
  std::unique_ptr<tk::PrivateDir> scratch_;
  std::unique_ptr<tk::FileDescriptor> gathered_;
  std::string buffer_;
  std::optional<std::string> failure_;
  paper::PdfWriter writer_;
};

}  // namespace exporting
