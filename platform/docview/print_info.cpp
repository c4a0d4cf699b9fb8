/*
 * A fresh job asks for all pages, so both range getters fall back to the view's limits until
 * PD_PAGENUMS is set.
 */
#include "platform/docview/print_info.h"

#include <QPrinter>

CPrintInfo::CPrintInfo()
    : m_pPD(std::make_unique<CPrintDialog>(PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
}

// Defaulted here, where QPrinter is a complete type, as the unique_ptr member needs.
CPrintInfo::~CPrintInfo() = default;

UINT CPrintInfo::GetFromPage() const
{
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nToPage : GetMaxPage();
}
