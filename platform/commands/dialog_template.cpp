/*
 * Looks a control up by id; among controls sharing an id, such as -1, the first stored wins.
 */
#include "platform/commands/dialog_template.h"

const CDialogControl* CDialogTemplate::Find(int controlId) const
{
    for (const CDialogControl& c : controls)
        if (c.id == controlId)
            return &c;
    return nullptr;
}
