#include "admin/TerminalEcho.h"

#include <csignal>
#include <iterator>
#include <unistd.h>

namespace {

// What a signal handler needs to give the terminal its echo back: it may read only these.
int interruptedFd = -1;
termios interruptedSaved{};
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previous[std::size(endingSignals)];

// Ctrl+C at the prompt must not leave the terminal silent: restore it, then end as the signal would.
void restoreAndEnd(int signal)
{
    tcsetattr(interruptedFd, TCSANOW, &interruptedSaved);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

} // namespace

TerminalEcho::TerminalEcho(int fd) : m_fd(fd)
{
    if (fd < 0 || !isatty(fd) || tcgetattr(fd, &m_saved) != 0)
        return;
    interruptedFd = fd;
    interruptedSaved = m_saved;
    struct sigaction handler{};
    handler.sa_handler = restoreAndEnd;
    sigemptyset(&handler.sa_mask);
    for (size_t i = 0; i < std::size(endingSignals); ++i)
        sigaction(endingSignals[i], &handler, &previous[i]);

    termios quiet = m_saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // What was typed ahead has already shown on screen: it is dropped, as a password prompt does.
    m_silenced = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
}

TerminalEcho::~TerminalEcho()
{
    if (interruptedFd != m_fd)
        return;
    if (m_silenced)
        tcsetattr(m_fd, TCSANOW, &m_saved);
    for (size_t i = 0; i < std::size(endingSignals); ++i)
        sigaction(endingSignals[i], &previous[i], nullptr);
    interruptedFd = -1;
}
