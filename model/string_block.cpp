/*
 * Keeps one rule through moves, building and reformatting: m_pFontTable is set only while the run
 * holds a reference on m_nFormat in that table. The moves hand the reference over without changing
 * its count. SetFormat, move assignment and the destructor give it back through ReleaseFormat.
 */
#include "model/string_block.h"

CStringBlock::CStringBlock(CStringBlock&& other) noexcept
    : m_size(other.m_size)
    , m_nAscent(other.m_nAscent)
    , m_text(std::move(other.m_text))
    , m_pHolder(std::move(other.m_pHolder))
    , m_nFormat(other.m_nFormat)
    , m_pFontTable(other.m_pFontTable)
{
    other.m_nFormat = -1;
    // Without this the source's destructor would release the reference that now belongs to the new
    // run.
    other.m_pFontTable = nullptr;
}

CStringBlock& CStringBlock::operator=(CStringBlock&& other) noexcept
{
    if (this != &other) {
        // Must come before m_nFormat is overwritten, because the release is made under the old
        // format number.
        ReleaseFormat();
        m_size = other.m_size;
        m_nAscent = other.m_nAscent;
        m_text = std::move(other.m_text);
        m_pHolder = std::move(other.m_pHolder);
        m_nFormat = other.m_nFormat;
        m_pFontTable = other.m_pFontTable;
        other.m_nFormat = -1;
        other.m_pFontTable = nullptr;
    }
    return *this;
}

CStringBlock::~CStringBlock()
{
    ReleaseFormat();
}

CStringBlock CStringBlock::MakeText(std::string text)
{
    CStringBlock run;
    run.m_nFormat = 0;
    run.m_text = std::move(text);
    return run;
}

CStringBlock CStringBlock::MakeObject(std::unique_ptr<CObjectHolder> holder)
{
    CStringBlock run;
    run.m_nFormat = OBJECT_FORMAT;
    // A null holder becomes an empty one, so an object run made here starts with a holder.
    run.m_pHolder = holder ? std::move(holder) : std::make_unique<CObjectHolder>();
    return run;
}

void CStringBlock::SetFormat(int id, CFontTable* table)
{
    // The id is stored below even when no reference is taken for it.
    const bool holds = id > 0 && id != OBJECT_FORMAT && table;
    if (holds)
        table->AddRef(id);
    ReleaseFormat();
    m_nFormat = id;
    m_pFontTable = holds ? table : nullptr;
    if (id != OBJECT_FORMAT)
        m_pHolder.reset();
}

void CStringBlock::ReleaseFormat()
{
    if (m_pFontTable)
        m_pFontTable->Release(m_nFormat);
    m_pFontTable = nullptr;
}
