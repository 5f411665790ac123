/*
 * Decides from one operand whether a question file is loaded or a new question is named. The
 * operand is tried as it stands, then with .LIB added; only when both names are free is it taken
 * apart into a directory and a name. A file that is there but does not load ends in an
 * OpeningError and is never taken for a new question.
 */
#include "question/opening.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "question/library_file_reader.h"
#include "toolkit/system/command_line.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_names.h"
#include "toolkit/system/string_helpers.h"

namespace question {
namespace {

namespace fs = std::filesystem;

// The characters of a name as the terminal typed it (UTF-8), not its bytes.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: "é", the bytes C3 A9,
  // adds 1.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

Opening loaded(const std::string& file) {
  // Made absolute so that the document's path does not depend on the current directory later; the
  // messages keep the name as it was typed.
  const std::string full = fs::absolute(file).lexically_normal().string();
  Opening opening;
  opening.kind = Opening::Kind::loaded;
  opening.items = load_question(full);
  opening.file = full;
  if (!opening.items) {
    // The reason is looked for only after the load has failed, from the plainest cause to the last
    // one left.
    if (tk::name_use(full).kind != tk::NameUse::file) throw OpeningError(file + ": not a file");
    if (::access(full.c_str(), R_OK) != 0)
      throw OpeningError(file + ": " + std::make_error_code(std::errc::permission_denied).message());
    throw OpeningError(file + ": not a question library file, or a damaged one");
  }
  return opening;
}

}  // namespace

Opening opening_for(const std::string& operand) {
  // Something that stands at the name is loaded, readable or not.
  if (!tk::name_use(operand).free()) return loaded(operand);
  if (!tk::name_use(operand + ".LIB").free()) return loaded(operand + ".LIB");
  const tk::FileNameParts parts = tk::split_file_name(operand);
  // "Q1.LIB" names the question Q1, as the library file of Q1 would be called.
  std::string name = parts.name;
  // The case of the extension does not matter: q1.lib gives q1. Any other extension stays part of
  // the name, so Q1.TXT counts as six characters.
  if (tk::STUPCASE(parts.extension) != ".LIB") name += parts.extension;
  if (name.empty()) throw tk::UsageError("'" + operand + "' names no question");
  if (characters(name) > kMaxQuestionName)
    throw tk::UsageError("a new question's name has at most " + std::to_string(kMaxQuestionName) +
                         " characters: " + name);
  const fs::path directory =
      parts.directory.empty() ? fs::path(tk::current_directory()) : fs::absolute(parts.directory);
  if (tk::name_use(directory.string()).kind != tk::NameUse::directory)
    throw tk::UsageError(parts.directory + ": no such directory");
  Opening opening;
  opening.kind = Opening::Kind::new_named;
  opening.name = name;
  opening.directory = tk::ADDBACKSLASH(directory.lexically_normal().string());
  return opening;
}

}  // namespace question
