#pragma once

#include "model/caret.h"
#include "model/diagram_host.h"

// Hit codes as the hit test stores them, and the requests that say what the view asks for.
constexpr int HIT_NONE = 1;
constexpr int HIT_HANDLE = 2;
constexpr int HIT_TEXT = 3;
constexpr int HIT_ABOVE = 5;
constexpr int HIT_BELOW = 6;
constexpr int HIT_LEFT_TYPING = 9;
// A press, release, double click, drag-over or drop: zones also record the statement hit.
constexpr int HITREQ_CLICK = 1;
// A pointer move: the code only, for the pointer's shape.
constexpr int HITREQ_MOVE = 3;

// The host of a hit test: the view that asks, with the hit fields of its editor, where the answer goes.
class IHitHost : public IDiagramHost {
public:
    virtual int GetHitRequest() const = 0;
    virtual void SetHitCode(int code) = 0;
    // The hit-test caret: its statement is the statement hit; after a text hit on a click it holds the text
    // position under the point.
    virtual CARET& GetHitCaret() = 0;
    // Whether a click placed the insertion point in text (TRUE) or between statements (FALSE).
    virtual void SetCaretPlaced(BOOL placed) = 0;
    // The pointer left the statement being typed into: the redraw room kept right of it is given up.
    virtual void EndTypingReserve() = 0;
};
