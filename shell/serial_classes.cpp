/*
 * Registers the embedded item's class so that archives can create it.
 */
#include "shell/serial_classes.h"

#include "platform/core/object.h"
#include "shell/tezoma_cntr_item.h"

void RegisterSerialClasses()
{
    CRuntimeClass::Register(&CTezomaCntrItem::classCTezomaCntrItem);
}
