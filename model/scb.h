#pragma once

#include "model/caret.h"
#include "model/font_table.h"
#include "model/line_box.h"
#include "model/string_block.h"
#include "platform/color.h"
#include "platform/geometry.h"

#include <cstdint>
#include <optional>
#include <string>

class CArchive;
class CDC;
class CStoredFontMap;
class IDiagramHost;

// How CaretToPoint places a caret: at the start of the text, at the caret's own position, at the end of the text.
constexpr int CARET_TEXT_START = 0;
constexpr int CARET_CURRENT = 1;
constexpr int CARET_TEXT_END = 2;

// A caret stepped back one position before a change at it, and how far it went. A change that removes or
// replaces the text after the caret (a cut, typing over a selection) keeps the text before it, so stepping
// forward again finds the position where the change began. Going back from the start of a run only hops to
// the end of the previous run at the same place; such a step is not undone, or the caret would land one
// character past the change.
struct CCaretStepBack {
    CARET m_caret;
    bool m_bMoved = false; // it left its position; false only at the start of the text
    bool m_bSamePlace = false; // it only hopped to the end of the previous run, at the same place on the page
};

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

    // Caret mapping and movement. The moves change line, run and offset only; the caller places the caret
    // with CaretToPoint(CARET_CURRENT) afterwards. None changes the caret's statement or end-of-line flag.
    // dc measures text: PointToCaret needs it, CaretToPoint only in CARET_CURRENT mode.
    // A point above or below every line maps onto the first or last line.
    BOOL PointToCaret(CDC* dc, const CPoint* point, CARET* caret, BOOL endOfLine) const;
    void CaretToPoint(CDC* dc, CARET* caret, int mode) const;
    BOOL CaretLeft(CARET* caret) const;
    BOOL CaretRight(CARET* caret) const;
    BOOL CaretHome(CARET* caret) const;
    BOOL CaretEnd(CARET* caret) const;
    // From the end of a text run onto the start of a following text run in the same line.
    void SkipBlockEnd(CARET* caret) const;
    // The two halves of "step back before a change, step forward after it".
    CCaretStepBack StepBackBeforeChange(const CARET& caret) const;
    CARET StepForwardAfterChange(const CCaretStepBack& back) const;

    // Line metrics. Line -1 is the last line; a line that does not exist gives the empty box.
    CLineBox& GetLineMetrics(CLineBox& box, int line) const;
    BOOL IsPointAbove(CPoint point) const;
    BOOL IsPointBelow(CPoint point) const;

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

    // Persistent form
    // Writes or reads the records of this statement, its expansion and its later siblings (version 3 when
    // writing), without recursion. Reading fills this bare statement and links the statements it reads below
    // and after it; when the stream fails, those are freed again before the exception passes on.
    void SerializeTree(CArchive& ar, int version, const CStoredFontMap& fonts);
    // Writes or reads the text part of lines; reading repairs a text without lines or a line without runs
    // with one empty run, and sets lineCount to the count stored.
    void SerializeText(CArchive& ar, CLineList& lines, int& lineCount, const CStoredFontMap& fonts);
    // Nesting deeper than this is refused on reading: no diagram has it, and walks that follow the depth
    // must stay within their stack.
    static constexpr int kMaxStoredDepth = 20000;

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
    // The x offset of a line of the given width from the statement's x, by text alignment.
    int AlignOffset(int lineWidth) const;
    // Width, height and largest ascent of a line; x and y are left 0.
    static CLineBox ShapeOfLine(const CRunLine& line);

    // Layout and drawing
    CSize GetOperatorSize(CDC* dc, IDiagramHost* host);
    void PaintBody(CDC& dc, int x, int y, int indent, IDiagramHost* host);
};
