#pragma once

#include <linux/capability.h>

// File permissions as an ordinary user meets them: while it lives, the calling thread does without the
// capabilities that let root read, write and search past them, so a test can be refused access as root too.
// Nothing changes for a user who lacks them anyway.
class CWithoutFileOverride {
public:
    CWithoutFileOverride();
    ~CWithoutFileOverride();
    CWithoutFileOverride(const CWithoutFileOverride&) = delete;
    CWithoutFileOverride& operator=(const CWithoutFileOverride&) = delete;

private:
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] {};
    bool m_changed = false;
};
