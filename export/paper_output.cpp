#include "export/paper_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <utility>

#include "export/export_output.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/output_file.h"

namespace exporting {
namespace {

// What is written at once: Cairo hands on its PDF in pieces of a few bytes too.
constexpr std::size_t kWriteSize = 64 * 1024;

// Whether the PDF for `output` is gathered and written through once complete, as there is no
// file to stage beside: standard output, a FIFO or a device, and a link that leads nowhere,
// which write_bank refuses.
bool written_through(const std::optional<std::string>& output) {
  if (goes_to_standard_output(output)) return true;
  const tk::NameUse use = tk::name_use(*output);
  return use.kind == tk::NameUse::other || (use.link && use.kind == tk::NameUse::nothing);
}

// A file mapped into memory to be read, unmapped again when it goes.
class MappedFile {
 public:
  MappedFile(int fd, std::size_t size)
      : size_(size), data_(size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)) {}
  ~MappedFile() {
    if (data_ != nullptr && data_ != MAP_FAILED) ::munmap(data_, size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  bool failed() const { return data_ == MAP_FAILED; }
  std::string_view bytes() const {
    return data_ == nullptr ? std::string_view() : std::string_view(static_cast<const char*>(data_), size_);
  }

 private:
  std::size_t size_;
  void* data_;
};

}  // namespace

PaperOutput::PaperOutput(std::optional<std::string> output)
    : output_(std::move(output)), writer_([this](std::string_view bytes) { return write(bytes); }) {}

std::optional<std::string> PaperOutput::open() {
  if (!written_through(output_)) {
    staged_ = std::make_unique<tk::StagedFile>(*output_);
    if (const std::error_code ec = staged_->create()) return *output_ + ": " + ec.message();
    return std::nullopt;
  }
  scratch_ = std::make_unique<tk::PrivateDir>("quill-paper-");
  if (const std::error_code& ec = scratch_->error())
    return "no room for the paper in " + scratch_->base() + ": " + ec.message();
  gathered_ = std::make_unique<tk::FileDescriptor>(
      ::open(gathered_file().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (gathered_->fd() < 0) return gathered_file() + ": " + tk::last_system_error().message();
  return std::nullopt;
}

bool PaperOutput::write(std::string_view bytes) {
  if (failure_) return false;
  buffer_.append(bytes);
  return buffer_.size() < kWriteSize || flush();
}

bool PaperOutput::flush() {
  if (failure_) return false;
  const std::error_code ec = staged_ ? staged_->write(buffer_) : tk::write_all(gathered_->fd(), buffer_);
  buffer_.clear();
  if (ec) failure_ = (staged_ ? *output_ : gathered_file()) + ": " + ec.message();
  return !failure_;
}

std::optional<std::string> PaperOutput::replaceable() const {
  if (!staged_) return std::nullopt;
  if (const std::error_code ec = staged_->replaceable()) return *output_ + ": " + ec.message();
  return std::nullopt;
}

std::optional<std::string> PaperOutput::put_in_place(std::ostream& out) {
  if (!flush()) return failure_;
  if (staged_) {
    if (const std::error_code ec = staged_->commit()) return *output_ + ": " + ec.message();
    return std::nullopt;
  }
  struct stat gathered {};
  if (::fstat(gathered_->fd(), &gathered) != 0) return gathered_file() + ": " + tk::last_system_error().message();
  // Mapped rather than read into memory of its own: the file's pages come in as they are written
  // through, and the system may drop them again.
  const MappedFile pdf(gathered_->fd(), static_cast<std::size_t>(gathered.st_size));
  if (pdf.failed()) return gathered_file() + ": " + tk::last_system_error().message();
  if (const std::optional<tk::Failure> failure = write_bank(pdf.bytes(), output_, out)) return failure->message;
  return std::nullopt;
}

std::string PaperOutput::gathered_file() const { return scratch_->file("paper.pdf"); }

}  // namespace exporting
