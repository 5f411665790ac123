// Starts a program the way a shell with job control does: in a process group of its own that has
// the terminal, so that Ctrl-Z can stop it and the shell above it waits on.

#include <signal.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s program [argument...]\n", argv[0]);
    return 2;
  }
  ::setpgid(0, 0);
  // A process group that is not yet the terminal's own is stopped for taking the terminal.
  ::signal(SIGTTOU, SIG_IGN);
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  ::signal(SIGTTOU, SIG_DFL);
  ::execvp(argv[1], argv + 1);
  std::perror(argv[1]);
  return 127;
}
