#include "support/without_file_override.h"

#include <sys/syscall.h>
#include <unistd.h>

CWithoutFileOverride::CWithoutFileOverride()
{
    if (::syscall(SYS_capget, &m_header, m_saved) != 0)
        return;
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
        reduced[i] = m_saved[i];
    // Capabilities are per thread: only the effective set of this one shrinks, and it can grow back.
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    m_changed = ::syscall(SYS_capset, &m_header, reduced) == 0;
}

CWithoutFileOverride::~CWithoutFileOverride()
{
    if (m_changed)
        ::syscall(SYS_capset, &m_header, m_saved);
}
