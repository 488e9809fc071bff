#include "admin/TerminalEcho.h"

#include <unistd.h>

TerminalEcho::TerminalEcho(int fd) : m_fd(fd)
{
    if (fd < 0 || !isatty(fd) || tcgetattr(fd, &m_saved) != 0)
        return;
    termios quiet = m_saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // What was typed ahead has already shown on screen: it is dropped, as a password prompt does.
    m_silenced = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
}

TerminalEcho::~TerminalEcho()
{
    if (m_silenced)
        tcsetattr(m_fd, TCSANOW, &m_saved);
}
