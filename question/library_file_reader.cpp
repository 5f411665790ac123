/*
 * Opens a library file as a buffered stream, registers the item type with it and then loads the
 * list; the type must be known to the stream before the first record is read. load_question opens
 * the file by name and gives no reason when it fails, while read_library_file opens a descriptor
 * itself and puts the failure into words.
 */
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

std::optional<ItemList> read_library_file(const std::filesystem::path& file, tk::Failure& failure) {
  // A FIFO or a device at the name is refused, never waited on.
  std::error_code ec;
  const tk::FileDescriptor opened(tk::open_regular_file(file.string(), O_RDONLY, ec));
  if (opened.fd() < 0) {
    const bool irregular = ec == tk::not_a_regular_file() || ec == std::errc::is_a_directory;
    failure = {"cannot be read: " + (irregular ? std::string("not a regular file") : ec.message()), ec};
    return std::nullopt;
  }
  tk::BUFIDSTREAM stream(opened.fd(), kLibraryBufferSize);
  register_item_type(stream);
  std::optional<ItemList> items = ItemList::LOAD(stream);
  if (items) return items;
  // The stream keeps a DOS number, not the system's reason.
  const std::uint16_t status = stream.PEEKSTATUS();
  // Only a status strictly between the two constants counts as a failed read. Any other, such as
  // the read past the end of a file cut short, is put down to the file's content.
  const bool read_error = status > tk::kStreamSystemError && status < tk::kStreamReadPastEnd;
  failure = {read_error ? "cannot be read: a read error" : "is not a question library file", {}};
  return std::nullopt;
}

}  // namespace question
