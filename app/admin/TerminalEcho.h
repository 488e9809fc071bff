#pragma once

#include <termios.h>

// Turns a terminal's echo off while it lives, so that a typed secret does not show on screen.
// Input that is no terminal (a pipe, a file) is left alone.
class TerminalEcho
{
public:
    explicit TerminalEcho(int fd);
    ~TerminalEcho();
    TerminalEcho(const TerminalEcho &) = delete;
    TerminalEcho &operator=(const TerminalEcho &) = delete;

    bool silenced() const { return m_silenced; }

private:
    int m_fd;
    termios m_saved{};
    bool m_silenced = false;
};
