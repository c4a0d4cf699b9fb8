/*
 * Translates each effect bit on its own, so a combination such as copy and move stays a
 * combination in both directions.
 */
#include "platform/qt/qt_drop_actions.h"

Qt::DropActions DropActionsOf(DROPEFFECT effects)
{
    // Starts empty, which is the same value as Qt::IgnoreAction.
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

DROPEFFECT DropEffectOf(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    // Both kinds of move fold into one effect, so TargetMoveAction comes back from DropActionsOf
    // as a plain MoveAction.
    if (actions & (Qt::MoveAction | Qt::TargetMoveAction))
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}
