#include "support/waiting_pipe_rescue.h"

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

CWaitingPipeRescue::CWaitingPipeRescue(std::string path)
    : m_path(std::move(path))
{
    m_thread = std::thread([this] {
        while (!m_stop) {
            // Without blocking, the open for writing succeeds only while someone has the pipe open to read.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_rescued = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

CWaitingPipeRescue::~CWaitingPipeRescue()
{
    m_stop = true;
    m_thread.join();
}
