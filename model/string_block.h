#pragma once

#include "model/embedded_item.h"
#include "model/font_table.h"
#include "platform/core/geometry.h"

#include <memory>
#include <string>
#include <vector>

// The record an object run holds instead of text: the embedded item and what a format change last applied.
struct CObjectHolder {
    int m_nColor = 0;
    int m_nSize = 0;
    std::unique_ptr<CEmbeddedItem> m_pItem;
    CRect m_rectSaved; // the item's rectangle while its text is out of the shown diagram
};

// One run of statement text in one format, or one embedded object (format OBJECT_FORMAT).
// A text run with a format other than 0 holds one reference to it in the font table and gives it back when it
// is destroyed or changes format; runs are move-only, so a reference or an item always has one owner. Deep
// copies are made only by the statement's copy operations.
class CStringBlock {
public:
    CStringBlock() = default;
    CStringBlock(CStringBlock&& other) noexcept;
    CStringBlock& operator=(CStringBlock&& other) noexcept;
    CStringBlock(const CStringBlock&) = delete;
    CStringBlock& operator=(const CStringBlock&) = delete;
    ~CStringBlock();

    // A text run with no reference yet: format 0, the given text.
    static CStringBlock MakeText(std::string text = {});
    // An object run owning the holder.
    static CStringBlock MakeObject(std::unique_ptr<CObjectHolder> holder);

    int GetLength() const { return IsObject() ? 1 : static_cast<int>(m_text.size()); }
    bool IsObject() const { return m_nFormat == OBJECT_FORMAT; }
    bool IsText() const { return !IsObject(); }
    // An empty text run; object runs never are.
    bool IsEmptyText() const { return IsText() && m_text.empty(); }

    int GetFormat() const { return m_nFormat; }
    // Takes a reference on the new format in table before giving back the old one, so an unchanged format
    // keeps its entry. Format 0 holds no reference.
    void SetFormat(int id, CFontTable* table);
    // The table this run's reference is held in; null while it holds none.
    CFontTable* GetFontTable() const { return m_pFontTable; }

    CSize m_size;
    int m_nAscent = 0;
    std::string m_text; // Windows-1252, no line breaks; empty for an object run
    std::unique_ptr<CObjectHolder> m_pHolder; // object runs only

private:
    void ReleaseFormat();

    int m_nFormat = -1;
    CFontTable* m_pFontTable = nullptr;
};

// The one shape of "lines of runs": a statement's text, a cut or copied range, the undelete buffer.
using CRunLine = std::vector<CStringBlock>;
using CLineList = std::vector<CRunLine>;
