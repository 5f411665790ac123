#include "tests/e2e/tmux_session.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/process.h"

namespace testing_support {
namespace {

constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(20);

// C.UTF-8 comes with the C library, so it is there on a fresh machine where LANG is unset.
const std::vector<std::string> kUtf8Locale = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Applies the parameters of one SGR sequence, as tmux writes them when it captures a pane.
void apply_sgr(const std::string& parameters, CellStyle& style) {
  std::vector<int> n;
  std::istringstream in(parameters);
  for (std::string p; std::getline(in, p, ';');) n.push_back(p.empty() ? 0 : std::stoi(p));
  if (n.empty()) n.push_back(0);
  for (std::size_t i = 0; i < n.size(); ++i) {
    const int v = n[i];
    if (v == 0) style = CellStyle{};
    else if (v == 1) style.bold = true;
    else if (v == 22) style.bold = false;
    else if (v == 7) style.reverse = true;
    else if (v == 27) style.reverse = false;
    else if (v >= 30 && v <= 37) style.fg = v - 30;
    else if (v == 39) style.fg = -1;
    else if (v >= 40 && v <= 47) style.bg = v - 40;
    else if (v == 49) style.bg = -1;
    else if (v >= 90 && v <= 97) style.fg = v - 90 + 8;
    else if (v >= 100 && v <= 107) style.bg = v - 100 + 8;
    else if ((v == 38 || v == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (v == 38 ? style.fg : style.bg) = n[i + 2];
      i += 2;
    }
  }
}

}  // namespace

TmuxSession::TmuxSession(const std::string& program, const std::filesystem::path& directory,
                         const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
                         TerminalSize size, AlternateScreen alternate_screen)
    : socket_("qb-e2e-" + std::to_string(::getpid()) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {
  config_ = std::filesystem::temp_directory_path() / (socket_ + ".conf");
  status_ = std::filesystem::temp_directory_path() / (socket_ + ".status");
  pid_ = std::filesystem::temp_directory_path() / (socket_ + ".pid");
  std::ofstream(config_) << "set -g default-terminal screen-256color\nset -g status off\n"
                          << (alternate_screen == AlternateScreen::off ? "set -g alternate-screen off\n" : "");
  // The shell waits for the program and records its exit code, then keeps the pane open so the
  // screen it left can still be read. (tmux itself can miss the end of a very short-lived pane.)
  // A shell notes its process number and becomes the program, which so keeps that number; the
  // program runs in the foreground of the terminal, as a shell with job control runs it.
  std::string command = "cd " + quote(directory.string()) + " && sh -c " +
                        quote("echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0\" && exec \"$@\"") + " " +
                        quote(pid_.string()) + " " + quote(QB_FOREGROUND) + " env";
  // env takes its -u options before any assignment; the UTF-8 locale comes first so that a
  // test's own assignments win, and not at all for a name the test takes out.
  std::vector<std::string> unset, assigned;
  for (std::size_t i = 0; i < environment.size(); ++i) {
    if (environment[i] == "-u" && i + 1 < environment.size())
      unset.push_back(environment[++i]);
    else
      assigned.push_back(environment[i]);
  }
  for (const std::string& name : unset) command += " -u " + quote(name);
  for (const std::string& e : kUtf8Locale)
    if (std::find(unset.begin(), unset.end(), e.substr(0, e.find('='))) == unset.end()) command += " " + quote(e);
  for (const std::string& e : assigned) command += " " + quote(e);
  command += " " + quote(program);
  for (const std::string& a : arguments) command += " " + quote(a);
  command += "; echo $? > " + quote(status_.string()) + ".tmp && mv " +
             quote(status_.string()) + ".tmp " + quote(status_.string()) + "; exec sleep 3600";
  tmux({"new-session", "-d", "-x", std::to_string(size.width), "-y", std::to_string(size.height), "-s", "main", command},
       false);
}

TmuxSession::~TmuxSession() {
  try {
    tmux({"kill-server"});
  } catch (...) {
  }
  std::error_code ec;
  std::filesystem::remove(config_, ec);
  std::filesystem::remove(status_, ec);
  std::filesystem::remove(pid_, ec);
}

std::string TmuxSession::tmux(const std::vector<std::string>& args, bool capture) const {
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", config_.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  // tmux draws and reads back the screen in the locale it is started in.
  ProcessOptions options;
  options.environment = kUtf8Locale;
  // The first command starts the tmux server, which would keep what it was given to write to.
  if (!capture) options.output_file = "/dev/null";
  return run_process(argv, options).out;
}

void TmuxSession::keys(const std::string& keys) {
  std::istringstream in(keys);
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  for (std::string k; in >> k;) args.push_back(k);
  tmux(args);
}

void TmuxSession::type(const std::string& text) { tmux({"send-keys", "-t", "main", "-l", text}); }

void TmuxSession::raw(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
  for (unsigned char c : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", c);
    args.emplace_back(hex);
  }
  tmux(args);
}

void TmuxSession::paste(const std::string& bytes) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / (socket_ + ".paste");
  std::ofstream(file, std::ios::binary) << bytes;
  tmux({"load-buffer", "-b", "pasted", file.string()});
  tmux({"paste-buffer", "-p", "-r", "-d", "-b", "pasted", "-t", "main"});
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

void TmuxSession::resize(int width, int height) {
  tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y", std::to_string(height)});
}

pid_t TmuxSession::pid() const {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(pid_);
    pid_t pid = -1;
    if (in >> pid) return pid;
    std::this_thread::sleep_for(kPoll);
  }
  return -1;
}

std::string TmuxSession::terminal_settings() const {
  std::string tty = tmux({"display-message", "-p", "-t", "main", "#{pane_tty}"});
  while (!tty.empty() && (tty.back() == '\n' || tty.back() == '\r')) tty.pop_back();
  return run_process({"stty", "-a", "-F", tty}).out;
}

std::vector<std::string> TmuxSession::screen() const {
  std::vector<std::string> rows;
  std::istringstream in(tmux({"capture-pane", "-p", "-t", "main"}));
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

std::vector<std::vector<StyledCell>> TmuxSession::styled_screen() const {
  std::vector<std::vector<StyledCell>> rows;
  std::istringstream in(tmux({"capture-pane", "-p", "-e", "-t", "main"}));
  // Each change of style is written once, where it happens: a row goes on in the style the one
  // before it ended in.
  CellStyle style;
  for (std::string line; std::getline(in, line);) {
    std::vector<StyledCell>& row = rows.emplace_back();
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end = line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') apply_sgr(line.substr(i + 2, end - i - 2), style);
        i = end + 1;
        continue;
      }
      const auto lead = static_cast<unsigned char>(line[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      row.push_back({line.substr(i, length), style});
      i += length;
    }
  }
  return rows;
}

bool TmuxSession::wait_for(int row, const std::string& text) const {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    const auto rows = screen();
    if (static_cast<int>(rows.size()) >= row && rows[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos)
      return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

bool TmuxSession::wait_for_anywhere(const std::string& text) const {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    for (const std::string& r : screen())
      if (r.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

int TmuxSession::wait_for_exit() const {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(status_);
    int status = -1;
    if (in >> status) return status;
    std::this_thread::sleep_for(kPoll);
  }
  return -1;
}

std::string TmuxSession::dump() const {
  std::string out;
  int n = 0;
  for (const std::string& r : screen()) out += std::to_string(++n) + "|" + r + "\n";
  return out;
}

}  // namespace testing_support
