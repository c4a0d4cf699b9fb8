#pragma once

#include "model/diagram_units.h"
#include "platform/core/geometry.h"

#include <memory>
#include <string>
#include <vector>

class CArchive;
class CDC;
class CEmbeddedItem;
class CFont;
class CFontTable;
class CTextMeasurer;
class CHeader;
class CPrinterInfo;
class CTezomaDoc;
class IDiagramHost;
class IHitHost;
class SCB;

// The model of one document: the statement tree (owned through m_pRoot, with the root's whole sibling
// chain), the header and footer block, the zoom scale with the layout constants derived from it, the page
// size, the display switches and the state of the current layout or drawing pass. Views and editors keep
// plain pointers to it; the document owns it.
class CDiagram {
public:
    explicit CDiagram(CTezomaDoc* doc = nullptr);
    ~CDiagram();
    CDiagram(const CDiagram&) = delete;
    CDiagram& operator=(const CDiagram&) = delete;

    // Tree operations
    void CreateRoot();
    // Frees the tree (the root's whole sibling chain) and puts a new root statement in its place: bare, with
    // no line, for a reader to fill, or with its empty line. Returns the new root.
    SCB* ReplaceRoot(BOOL bare);
    // Frees the statement with its text and its whole expansion; its siblings stay. Null does nothing.
    static void DeleteSubtree(SCB* statement);
    // Frees a statement, its later siblings and all their expansions.
    static void DeleteChain(SCB* first);
    void ClearPageBreaks();
    CSize& GetDiagramSize(CSize& size);
    // Sets parent and previous-sibling links over s, its later siblings and all their expansions; returns
    // the last statement of s's sibling chain.
    static SCB* Relink(SCB* s, SCB* parent, SCB* previous);
    int GetSubtreeWidth(SCB* s, int extra);
    // Asked for statements with SCB_HIDDEN: TRUE when the expansion is collapsed in the current display.
    // While hidden expansions are displayed it also forgets the revealed statement.
    BOOL IsHidden(SCB* s);
    void CollectFootnotes(SCB* s, std::vector<SCB*>& found, BOOL all);
    static int GetTextHeight(const SCB* s);
    static BOOL HasOperator(const SCB* s);
    // The statement has a first child that this pass shows: not collapsed, not a page-break marker.
    BOOL ShowsExpansion(SCB* s);

    // Units
    void SetScale(int scale);
    // Puts the label font (of the page markers) at the zoom. The new font's reference is taken before the old
    // one's goes back, so a font that both name never drops to no reference in between.
    void ScaleRefFont(CFontTable& table, int zoom);
    int GetMargin() const { return MarginForScale(m_nScale); }

    // Page size
    // The default printer's printable area less 1.5 mm each way, in hundredths of a millimetre; 25640
    // square without a default printer.
    static CSize GetPrinterPageSize(CPrinterInfo& printer);
    // Sets m_sizePage from the default printer, converted to logical units through dc's pixels.
    void SetPageSize(CDC& dc);
    // The page size, determined first when no view has set it yet (through dc, or a 96 dpi screen).
    const CSize& EnsurePageSize(CDC* dc = nullptr);

    // Layout
    void Layout(CDC* dc, IDiagramHost* host);
    int CalcExtents(CDC* dc, SCB* s, IDiagramHost* host);
    void DrawStatement(CDC* dc, int y, int x, SCB* s, IDiagramHost* host);
    void DrawBracket(CDC* dc, int y, int x, int height, int topInset, int bottomInset, SCB* s, IDiagramHost* host);
    // The typing rule: the expansion of the statement being typed into stays where it is while the reserve
    // is neither 0 nor exactly three characters.
    static BOOL IsExpansionSuppressed(const SCB* s, const IDiagramHost* host);
    // The context for measuring labels when no paint context is given: the view's, else a screen's.
    static CDC& GetMeasuringDC(IDiagramHost* host);
    // The size of a label word in font on dc: its extent plus a device pixel each side, and above and below
    // when it is shown as a word. Selects font into dc. Within a layout or drawing pass each look of a label
    // is measured once.
    CSize MeasureLabel(CDC& dc, CFont* font, bool isOr, BOOL asWord);
    // The same without remembering it.
    static CSize MeasureLabelOnce(CDC& dc, CFont* font, bool isOr, BOOL asWord);

    // Drawing
    void Draw(CDC* dc, const CRect& clip, IDiagramHost* host);
    void DrawOr(CDC* dc, int x, int y, SCB* carrier, IDiagramHost* host);
    void DrawAnd(CDC* dc, int x, int y, SCB* carrier, IDiagramHost* host);
    static void DrawItemFrame(CDC* dc, const CEmbeddedItem* item, BOOL selected);

    // Hit testing
    // What lies under a logical point, for the view that asks (host): the walk goes through the root's shown
    // expansion in document order, and the first statement that reports a hit wins. The code, and for a click
    // the statement and the text position, go to the host's editor. TRUE when some statement reported a hit.
    BOOL HitTest(CDC* dc, CPoint pt, IHitHost* host);
    BOOL HitTestSubtree(CDC* dc, SCB* s, CPoint pt, IHitHost* host);
    BOOL HitTestStatement(CDC* dc, SCB* s, CPoint pt, IHitHost* host);

    // Persistent form
    // Writes the diagram part with its version byte, or reads it after the caller read that byte. Reading
    // replaces the root (the old one is freed first) and takes fonts at zoom 100; the caller brings the text
    // to the diagram's scale.
    void Serialize(CArchive& ar, int version);

    std::unique_ptr<CHeader> m_pHeader;
    int m_nPrintTop = 0;
    CSize m_sizePage; // (0, 0) until determined
    int m_nPageGeneration = 0; // the printer setting m_sizePage came from; 0 until a view has read it
    BOOL m_bPrintPaged = FALSE;
    BOOL m_bPageMode = FALSE;
    CTezomaDoc* m_pDoc; // the owning document
    SCB* m_pRevealed = nullptr; // not owned
    BOOL m_bShowHidden = FALSE;
    int m_nPass = 1;
    std::string m_szPageRef;
    CRect m_rectClip; // y up: top is the larger y
    int m_nHitTop = 0;
    int m_nHitBottom = 0;
    int m_nHitWidth = 0;
    int m_nScale = 100;
    int m_nRefFont = 0;
    CFontTable* m_pRefFontTable = nullptr; // where m_nRefFont holds its reference; null for font 0, which needs none
    BOOL m_bMetafile = FALSE;
    BOOL m_bPaged = FALSE;
    SCB* m_pRoot = nullptr; // owned, with its later siblings
    int m_nIndent = IndentForScale(100);
    int m_nGap = GapForScale(100);

private:
    int CalcSubtreeExtents(CDC* dc, SCB* s, IDiagramHost* host);
    BOOL IsCulled(CDC& dc, int y, int x, SCB* s);
    int TypingReserveFor(const SCB* s, const IDiagramHost* host) const;
    void DrawLabel(CDC* dc, int x, int y, SCB* s, IDiagramHost* host);
    void DrawPageReference(CDC* dc, int xr, int y, SCB* s, IDiagramHost* host);
    void DrawOperator(CDC* dc, int lx, int ly, SCB* carrier, bool isOr, IDiagramHost* host);

    // A layout or drawing walk: nothing edits the tree or its fonts meanwhile, so label sizes measured in it
    // may be remembered. The outermost one forgets them as it ends.
    class CPassScope {
    public:
        explicit CPassScope(CDiagram& diagram);
        ~CPassScope();
        CPassScope(const CPassScope&) = delete;
        CPassScope& operator=(const CPassScope&) = delete;

    private:
        CDiagram& m_diagram;
        bool m_bOuter;
    };

    struct CLabelSize {
        const CFont* font;
        const CTextMeasurer* measurer;
        CSize pixel;
        bool isOr;
        BOOL asWord;
        CSize size;
    };
    std::vector<CLabelSize> m_labelSizes;
    bool m_bInPass = false;
};

// Restores the root and the print and pass switches of a diagram when it leaves scope, so that a temporary
// subdiagram root (a printed page, an embedded picture) never outlives an exception.
class CDiagramStateGuard {
public:
    explicit CDiagramStateGuard(CDiagram& diagram);
    ~CDiagramStateGuard();
    CDiagramStateGuard(const CDiagramStateGuard&) = delete;
    CDiagramStateGuard& operator=(const CDiagramStateGuard&) = delete;

private:
    CDiagram& m_diagram;
    SCB* m_pRoot;
    BOOL m_bPrintPaged;
    BOOL m_bPageMode;
    BOOL m_bMetafile;
    int m_nPass;
    int m_nPrintTop;
};
