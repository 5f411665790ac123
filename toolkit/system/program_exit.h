#pragma once
// Ending the program: every "end the program with exit code N" unwinds to main through this one
// exception, so the terminal is restored before the closing line is printed.

#include <exception>
#include <string>
#include <system_error>

namespace tk {

class ProgramExit : public std::exception {
 public:
  enum class Stream { out, err };
  ProgramExit(int code, std::string line, Stream stream) : code_(code), line_(std::move(line)), stream_(stream) {}
  const char* what() const noexcept override { return line_.c_str(); }
  int code() const { return code_; }
  // The line for standard output or standard error (where the program's name goes before it);
  // empty when nothing is to be printed.
  const std::string& line() const { return line_; }
  Stream stream() const { return stream_; }

 private:
  int code_;
  std::string line_;
  Stream stream_;
};

// Ends the program with `code`, printing `line` (when not empty) to standard output.
[[noreturn]] inline void end_program(int code, std::string line = {}) {
  throw ProgramExit(code, std::move(line), ProgramExit::Stream::out);
}

// Ends the program after an input/output error on `file`: the system's reason goes to standard
// error and the error's number becomes the exit code.
[[noreturn]] void io_error_exit(const std::string& file, const std::error_code& failure);

}  // namespace tk
