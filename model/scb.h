#pragma once

#include "model/caret.h"
#include "model/common_format.h"
#include "model/font_table.h"
#include "model/line_box.h"
#include "model/string_block.h"
#include "model/text_format.h"
#include "platform/core/color.h"
#include "platform/core/geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class CArchive;
class CDC;
class CRgn;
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

// How InsertLines places a list of lines: where the caret is; on a new line of its own after a line break
// inserted at the caret; or followed by a line break (the copied range ended with one).
constexpr int INSERT_LINES_AT_CARET = 0;
constexpr int INSERT_LINES_ON_NEW_LINE = 1;
constexpr int INSERT_LINES_THEN_BREAK = 2;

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
    // The offset after the first match at or after from, counted over the text of all lines without the
    // embedded objects, or -1; an empty pattern finds nothing. A match lies within one line and never runs
    // across an embedded object.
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

    // Statement text editing. zoom is the diagram's scale in percent; insertion is the editor's insertion point
    // (may be null), kept on its character like the caret. InsertChar and Backspace normalise the runs (not
    // after a line break), recalculate the text size and place the caret; InsertLines normalises and
    // recalculates the size at its caret.
    // The format id for typing the requested format next to a run of currentId, found or made.
    int GetFormatFor(const TEXTFORMAT* format, int currentId, int zoom);
    // TRUE when the text height did not change. A zero byte is refused with a beep.
    BOOL InsertChar(CDC* dc, const TEXTFORMAT* format, CARET* caret, char ch, int zoom, CARET* insertion);
    BOOL Backspace(CDC* dc, CARET* caret, CARET* insertion);
    // Moves the runs of lines into the text at the caret (the embedded items go with them); lines is left
    // empty. mode is one of INSERT_LINES_*. After INSERT_LINES_AT_CARET and INSERT_LINES_THEN_BREAK the caret
    // stands before the inserted text.
    BOOL InsertLines(CDC* dc, CARET* caret, CLineList& lines, int mode, CARET* insertion);
    // Gives the run a format id (code 0 or more) or sets or clears one style bit (a style code); returns the
    // run's new font. The caller measures the run again.
    CFont* SetBlockFormat(CStringBlock* run, int code);
    // Hide and show the embedded items of lines out of the shown diagram.
    static void SaveItemRects(CLineList& lines);
    static void RestoreItemRects(CLineList& lines);

    // Text ranges between two carets of this statement, start before end. The end caret's end-of-line flag
    // takes the line break after its line into a cut as well. The lists returned belong to the caller.
    CLineList CutText(CDC* dc, CARET* start, CARET* end);
    CLineList CopyText(CDC* dc, const CARET* start, const CARET* end);
    // A copy with its own reference, or its own clone of the embedded item (none when the clone failed).
    CStringBlock CopyRun(const CStringBlock& run) const;
    // Frees the footnote and the whole text for good: references go back, embedded items leave the document.
    void FreeText();

    // Formatting of text ranges. start and end may lie in other statements: this statement formats the part
    // of the range that lies in it, and moves only the carets that lie in it.
    void ApplyFormat(CDC* dc, CARET* start, CARET* end, TEXTFORMAT format, int zoom, CARET* insertion);
    // The format id run takes for the request, a style code, or OBJECT_FORMAT for an object run (whose holder
    // records the colour or size).
    int GetChangedFormat(CStringBlock* run, const TEXTFORMAT* format, int zoom);
    // Gives the part of one text run between start and end a new format id or style code.
    void SplitRunsAtSelection(CDC* dc, CARET* start, CARET* end, int newFormat);
    void MergeCommonFormat(CCommonFormat* record, const CStringBlock& run) const;

    // Subtree walks. ShowObjects and ExportText cover this statement and its expansion; MarkUsedFonts,
    // MeasureText and SetZoom also every later sibling with its expansion. Hidden expansions are included.
    // Sibling chains are walked in loops, never by recursion.
    void ShowObjects(BOOL show);
    // The label colour and format come from the nearest text run: the first or last one of the text; with none,
    // colour 0 and font 0.
    COLORREF GetFirstRunColor() const;
    COLORREF GetLastRunColor() const;
    int GetLastRunFormat() const;
    // used[b] := 1 for every base index b within used that a text run uses.
    void MarkUsedFonts(std::span<WORD> used) const;
    void MeasureText(CDC* dc);
    void SetZoom(CDC* dc, int zoom);
    // Moves the text runs of lines to the fonts of zoom and measures them again; returns the size of lines.
    CSize RescaleFonts(CDC* dc, CLineList& lines, int zoom);
    // Writes the plain text of this statement and its expansion, indented, with the AND, OR and NOT markers.
    void ExportText(CArchive& ar, int indent) const;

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

    // Selection region
    // Adds the rectangles of the runs between start and end to region (logical units) and merges each covered
    // run into record (may be null). A start above this text begins at its start, an end at or below its
    // bottom ends at its end; the walk never runs past the end of the text, even for carets out of order.
    void GetSelectionRgn(CCommonFormat* record, CRgn* region, const CARET& start, const CARET& end, int indent);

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
    // The text extent of lines: the widest line and the sum of the line heights.
    static CSize SizeOfLines(const CLineList& lines);
    // A new text run holding a reference to format (made first when it is a variant not yet made).
    CStringBlock MakeTextRun(std::string text, int format) const;
    // An empty text run standing in for run: run's format (font 0 for an object), ascent and height, width 0.
    CStringBlock MakeEmptyRunLike(const CStringBlock& run) const;
    void InsertBreak(CDC* dc, CARET* caret);
    // The one-run and the general form of a cut and a copy; the callers have checked the carets.
    CLineList CutRunRange(CDC* dc, CARET* start, CARET* end);
    CLineList CutAcrossRuns(CDC* dc, CARET* start, CARET* end);
    CLineList CopyRunRange(CDC* dc, const CARET* start, const CARET* end) const;
    // A new text run holding characters [from, to) of a text run, in its format, measured.
    CStringBlock MakePiece(CDC* dc, const CStringBlock& run, int from, int to) const;
    // After a cut took runs out of a line: an emptied line keeps a run like standIn, or goes when the end
    // caret's flag takes its break along; a line that keeps runs and has the flag is joined by the next line.
    // Returns whether the line went. The flag is cleared where there is no break to take.
    bool FinishCutLine(std::size_t line, const CStringBlock& standIn, CARET* end);

    // Layout and drawing
    CSize GetOperatorSize(CDC* dc, IDiagramHost* host);
    void PaintBody(CDC& dc, int x, int y, int indent, IDiagramHost* host);
};
