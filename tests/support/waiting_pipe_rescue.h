#pragma once

#include <atomic>
#include <string>
#include <thread>

// Keeps a test from hanging on a named pipe: while it lives, a thread opens the pipe for writing (and closes
// it again) whenever a reader waits on it, so that an open which waits for a writer ends, with nothing to
// read. Rescued() tells whether that was ever needed.
class CWaitingPipeRescue {
public:
    explicit CWaitingPipeRescue(std::string path);
    ~CWaitingPipeRescue();
    CWaitingPipeRescue(const CWaitingPipeRescue&) = delete;
    CWaitingPipeRescue& operator=(const CWaitingPipeRescue&) = delete;

    bool Rescued() const { return m_rescued; }

private:
    std::string m_path;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_rescued { false };
    std::thread m_thread;
};
