#pragma once

// Shows the wait cursor over the whole application while a long command runs, until it leaves scope by return
// or by exception. Nested ones stack.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_bShown;
};
