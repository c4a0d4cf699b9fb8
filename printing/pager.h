#pragma once

#include "platform/core/geometry.h"
#include "printing/page.h"
#include "printing/stack.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class CDC;
class CDiagram;
class CExtentCache;
class IDiagramHost;
class SCB;

// The pagination engine of one print job or one Paginate command. Construction collects the subdiagram roots
// (the diagram's root and every page-break statement that is printed) and places them on pages, one or several
// to a page; AutoPaginate replaces every page break of the diagram by automatic ones that make each subdiagram
// fit the page body. Lengths are logical units. The pager owns its pages; it never owns statements, and
// writes only their page-break flags and page numbers. The diagram's root is left flagged after either
// step: the caller clears it.
class CPager {
public:
    // Measures on dc for the page body width x height and places the subdiagrams. The host is the view that
    // asks (its diagram is the one paginated). The caller sets the diagram's m_bPrintPaged first when the
    // placement is to be printed. Placement and AutoPaginate remember their measures from step to step, each
    // forgotten when a flag it depends on changes; with cacheMeasures false they measure every time, step by
    // step as the placement and the automatic page breaks are defined. The results are the same either way.
    CPager(IDiagramHost* view, CDC* dc, int width, int height, BOOL printHidden, BOOL multiplePerPage,
        bool cacheMeasures = true);
    ~CPager();
    CPager(const CPager&) = delete;
    CPager& operator=(const CPager&) = delete;

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Page n, 1 to the page count.
    CPage* GetPage(int n) const;
    CSize GetPageExtent(CDC* dc, int n);
    // The number of the page that shows s's "Page # " marker: the page of the nearest page-break statement above
    // s, even when it is 0; 1 when there is none.
    static int GetReferencePage(const SCB* s);

    // Clears every page break and page number of the diagram, then sets page breaks so that every subdiagram
    // fits the page body in width and height where it can. Assigns no page number. The diagram's switches and
    // every flag it clears for a measurement are back as they were when it returns or throws.
    void AutoPaginate(CDC* dc);

    // What the pager's measurements are made of, for the pages.
    CDiagram& GetDiagram() const { return *m_pDiagram; }
    BOOL GetPrintHidden() const { return m_bPrintHidden; }
    int GetLineHeight() const { return m_nLineHeight; }
    // The height CalcExtents gives s on dc, as it stands.
    int GetSubdiagramHeight(CDC* dc, SCB* s, CExtentCache* cache = nullptr);
    // The number of footnote lines of s's subdiagram, as it stands.
    int GetFootnoteCount(SCB* s, CExtentCache* cache = nullptr);

private:
    // The height of s's subdiagram and its footnote count, measured with its page-break flag cleared.
    struct CNeed {
        int height;
        int footnotes;
    };
    CNeed MeasureNeed(CDC* dc, SCB* s, CExtentCache* cache = nullptr);
    // need(s): s's subdiagram with its footnote lines.
    int Need(CDC* dc, SCB* s, CExtentCache* cache);

    void AppendRoot(SCB* s);
    // The first position holding s becomes empty.
    void ForgetRoot(const SCB* s);
    void SetBreak(SCB* s);

    void CollectBreaks(SCB* s);
    void PlaceRoots(CDC* dc, BOOL multiplePerPage);
    CNeed RootNeed(CDC* dc, int position);
    BOOL CanJoinPage(const SCB* p, int page) const;
    BOOL AllPlaced() const { return FirstUnplaced() == 0; }
    int FirstUnplaced() const;

    void BreakByWidth(SCB* st, int x);
    void BreakByHeight(CDC* dc, SCB* s);
    static SCB* FindBreakCandidate(SCB* sub, SCB* prev);
    void UnmarkBreaks(SCB* q);
    static SCB* FindNextMarked(SCB* sub, SCB* prev);
    static void ClearBreaks(SCB* s);

    CStack m_stack;
    // The collected subdiagram roots from position 1 on; a position is emptied once its root is placed, or once
    // automatic pagination takes its page break away again. Position 0 is always empty.
    std::vector<SCB*> m_roots { nullptr };
    // Where automatic pagination holds each flagged statement in m_roots: only there, since a statement is
    // appended when it is flagged and its position emptied when the flag goes.
    std::unordered_map<const SCB*, std::size_t> m_rootPositions;
    CSize m_sizePage;
    int m_nLineHeight = 0;
    BOOL m_bPrintHidden;
    IDiagramHost* m_pView;
    CDiagram* m_pDiagram;
    int m_nRefWidth = 0;
    std::vector<std::unique_ptr<CPage>> m_pages;
    bool m_bCacheMeasures;
    // The measures remembered while placing or paginating automatically; null otherwise and when measures are
    // not remembered.
    CExtentCache* m_pCache = nullptr;
    // Placement measures each root once: nothing it changes alters a root's need.
    std::vector<std::optional<CNeed>> m_rootNeeds;
};
