#include "question/library_file_reader.h"

#include <fcntl.h>

#include "toolkit/system/file_descriptor.h"
#include "toolkit/system/idstream.h"
#include "toolkit/system/regular_file.h"

namespace question {

std::optional<ItemList> load_question(const std::string& file) {
  tk::BUFIDSTREAM NLS(file, tk::SOPEN, kLibraryBufferSize);
  if (NLS.PEEKSTATUS() != 0) return std::nullopt;
  register_item_type(NLS);
  return ItemList::LOAD(NLS);
}

std::optional<ItemList> read_library_file(const std::filesystem::path& file, std::string& problem) {
  // A FIFO or a device at the name is refused, never waited on.
  std::error_code ec;
  const tk::FileDescriptor opened(tk::open_regular_file(file.string(), O_RDONLY, ec));
  if (opened.fd() < 0) {
    const bool irregular = ec == tk::not_a_regular_file() || ec == std::errc::is_a_directory;
    problem = "cannot be read: " + (irregular ? std::string("not a regular file") : ec.message());
    return std::nullopt;
  }
  std::optional<ItemList> items;
  {
    tk::BUFIDSTREAM stream(opened.fd(), kLibraryBufferSize);
    register_item_type(stream);
    items = ItemList::LOAD(stream);
    const std::uint16_t status = stream.PEEKSTATUS();
    if (!items && status > tk::kStreamSystemError && status < tk::kStreamReadPastEnd)
      problem = "cannot be read: a read error";
  }
  if (!items && problem.empty()) problem = "is not a question library file";
  return items;
}

}  // namespace question
