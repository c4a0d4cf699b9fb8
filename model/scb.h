#pragma once

#include "model/caret.h"
#include "model/font_table.h"
#include "model/string_block.h"
#include "platform/color.h"
#include "platform/geometry.h"

#include <cstdint>
#include <optional>
#include <string>

class CDC;
class IDiagramHost;

// Statement flags; the low 16 bits are stored.
constexpr std::uint32_t SCB_PAGEBREAK = 0x0001;
constexpr std::uint32_t SCB_COMPLEMENT = 0x0002;
constexpr std::uint32_t SCB_LINKED = 0x0004;
constexpr std::uint32_t SCB_OR = 0x0008;
constexpr std::uint32_t SCB_ORLABEL = 0x0010;
constexpr std::uint32_t SCB_AND = 0x0020;
constexpr std::uint32_t SCB_ANDLABEL = 0x0040;
constexpr std::uint32_t SCB_SPARE = 0x0080;
constexpr std::uint32_t SCB_KIND = 0x0700;
constexpr std::uint32_t SCB_SPARE4 = 0x7800;
constexpr std::uint32_t SCB_HIDDEN = 0x8000;

// One statement of a diagram: a node of the statement tree with its flags, its geometry as last laid out, its
// display attributes, its footnote and its rich text. The links are not owning: the diagram owns the tree and
// frees subtrees; the statement owns its text (and through it the runs' font references and items).
class SCB {
public:
    // A bare statement has no lines; the readers of stored statements fill them.
    explicit SCB(BOOL bare = FALSE);
    SCB(const SCB&) = delete;
    SCB& operator=(const SCB&) = delete;

    void RecalcTextSize();
    void RecalcTextSizeAtCaret(CARET* caret);
    int GetTextWidth() const { return m_sizeText.cx; }
    BOOL IsEmpty() const;
    // Keeps the runs of every line minimal while caret, the second caret and the editor's insertion point stay
    // on their characters; any of them may be null.
    void Normalize(CDC* dc, CARET* caret, CARET* insertion);
    void NormalizeBoth(CDC* dc, CARET* start, CARET* end, CARET* insertion);
    // The offset after the match counted over the text of all lines, or -1; an empty pattern finds nothing.
    int FindText(const char* pattern, CARET* matchStart, CARET* matchEnd, int from, BOOL matchCase);
    void UnhideAncestors(SCB* statement);
    CStringBlock* FindPrevTextRun();

    CFont* GetFont(int id) { return m_pFontTable->GetFont(id); }
    int GetColorIndex(int id) const { return m_pFontTable->GetColorIndex(id); }

    // The run at (line, run), or null outside the text.
    CStringBlock* GetRun(int line, int run);
    const CStringBlock* GetRun(int line, int run) const;
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }

    // Layout and drawing
    // Paints the complement bar, the handle, the text and the embedded objects when dc is given, and returns
    // the drawn width: the text width, widened for the operator labels above and below unless the statement
    // is the diagram's root.
    int Draw(CDC* dc, int x, int y, int indent, IDiagramHost* host, BOOL isRoot);
    // The size of this statement's operator label; 0 without an operator. Measured on dc, or without one on
    // the host's measuring context.
    int GetOperatorWidth(CDC* dc, IDiagramHost* host);
    int GetOperatorHeight(CDC* dc, IDiagramHost* host);
    void DrawHandle(CDC* dc, IDiagramHost* host, int indent, BOOL withBracket);
    // Draws the bracket again from the geometry layout stored.
    void DrawBracket(CDC* dc, int indent, IDiagramHost* host);
    // The look of the labels and the complement bar: the format and colour of the nearest text run from the
    // end (or the start) of the text; font 0 and colour 0 when the text holds no text run.
    int GetLastRunFormat() const;
    COLORREF GetLastRunColor() const;
    COLORREF GetFirstRunColor() const;

    BYTE m_bySpare = 0;
    std::uint32_t m_flags = 0;
    int m_x = 0;
    int m_y = 0;
    int m_nAbove = 0;
    int m_nBelow = 0;
    int m_nWidth = 0;
    SCB* m_pNext = nullptr;
    SCB* m_pPrev = nullptr;
    SCB* m_pParent = nullptr;
    SCB* m_pChild = nullptr;
    int m_nPage = 0;
    int m_nBracketTop = 0;
    int m_nBracketBottom = 0;
    CPoint m_ptBracket;
    BOOL m_bSelected = FALSE;
    int m_nTextAlign = 0;
    int m_nOpAlign = 1;
    int m_nBracket = 0;
    BOOL m_bOrWord = TRUE;
    BOOL m_bAndWord = TRUE;
    CFontTable* m_pFontTable; // the process's table, not owned
    CSize m_sizeText;
    int m_nLines = 0;
    std::optional<std::string> m_footnote; // none: no footnote
    CLineList m_lines;

private:
    void NormalizeCarets(CDC* dc, CARET* const* carets, int count);

    // Layout and drawing
    CSize GetOperatorSize(CDC* dc, IDiagramHost* host);
    void PaintBody(CDC& dc, int x, int y, int indent, IDiagramHost* host);
};
