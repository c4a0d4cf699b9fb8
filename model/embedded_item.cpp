/*
 * Defines the runtime class record that links CEmbeddedItem to CObject.
 */
#include "model/embedded_item.h"

const CRuntimeClass CEmbeddedItem::classCEmbeddedItem("CEmbeddedItem", 0xFFFF, nullptr, &CObject::classCObject);
