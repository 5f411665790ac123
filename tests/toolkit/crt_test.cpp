// The terminal session: ending on request from outside, resizes and mouse movement.

#include <gtest/gtest.h>

#include <csignal>

#include "toolkit/crt.h"
#include "toolkit/headless_backend.h"
#include "toolkit/program_exit.h"

namespace {

tk::Event terminate_event(int sig) { return tk::Event{tk::Event::Kind::terminate, {0, sig, 0}}; }

TEST(Crt, ARequestToEndRunsTheHookAndEndsWithTheSignalsCode) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  int heard = 0;
  tk::OnTermination hook([&](int sig) {
    heard = sig;
    return std::string("question kept in Q1.LIB.save");
  });
  backend.push_event(terminate_event(SIGTERM));
  try {
    tk::read_key();
    FAIL() << "the program should end";
  } catch (const tk::ProgramExit& e) {
    EXPECT_EQ(e.code(), 128 + SIGTERM);
    EXPECT_EQ(e.line(), "question kept in Q1.LIB.save");
    EXPECT_EQ(e.stream(), tk::ProgramExit::Stream::err);
  }
  EXPECT_EQ(heard, SIGTERM);
}

TEST(Crt, TheHookIsInForceOnlyWhileItsGuardLives) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  bool ran = false;
  { tk::OnTermination hook([&](int) { return (ran = true, std::string()); }); }
  backend.push_event(terminate_event(SIGHUP));
  EXPECT_THROW(tk::read_key(), tk::ProgramExit);
  EXPECT_FALSE(ran);
}

TEST(Crt, ResizesAndMouseMovesAreHandledAndNeverReturnedAsKeys) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  backend.push_event(tk::Event{tk::Event::Kind::mouse_move, {0, 7, 9}});
  backend.push_event(tk::Event{tk::Event::Kind::resize, {0, 100, 30}});
  backend.type("a");
  EXPECT_EQ(tk::read_key().key, 'a');
  EXPECT_EQ(tk::screen().mouse.x, 7);
  EXPECT_EQ(tk::screen().mouse.y, 9);
  EXPECT_TRUE(tk::screen().mouse.placed);
  EXPECT_EQ(tk::SCREENWIDTH(), 80) << "the grid keeps its size until the program takes the new one";
  tk::REINITCRT();
  EXPECT_EQ(tk::SCREENWIDTH(), 100);
  EXPECT_EQ(tk::SCREENHEIGHT(), 30);
}

}  // namespace
