/*
 * Stores a question in steps that each depend on the one before: the staged file is created, the
 * items are streamed into its descriptor, and commit is reached only with a stream status of 0.
 */
#include "question/library_writer.h"

#include "toolkit/system/idstream.h"
#include "toolkit/system/staged_file.h"
#include "toolkit/system/string_helpers.h"

namespace question {

std::string StoreResult::reason() const {
  if (error) return error.message();
  if (STATUS == tk::kStreamDiskFull) return "the disk is full";
  return "write error " + tk::LONG2STR(STATUS);
}

StoreResult store_question(const ItemList& items, const std::string& file, mode_t new_file_mode) {
  StoreResult result;
  tk::StagedFile staged(file, tk::StagedFile::Links::follow, new_file_mode);
  result.error = staged.create();
  if (result.error) return result;
  {
    tk::BUFIDSTREAM NLS(staged.fd(), kLibraryBufferSize);
    register_item_type(NLS);
    items.STORE(NLS);
    // Flushed before the status is read, so that a failure to write the last buffered bytes still
    // stops the commit.
    NLS.FLUSH();
    result.STATUS = NLS.GETSTATUS();
  }
  if (result.STATUS == 0) result.error = staged.commit();
  return result;
}

}  // namespace question
