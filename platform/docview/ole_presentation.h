#pragma once

#include "platform/io/storage.h"

#include <QImage>
#include <string>

// The picture an object's storage caches for containers that cannot run it ("\2OlePres000"), and the type
// name its compound-object stream gives ("\1CompObj"), as the system's embedding writes them. Readers check
// every size against the stream; a stream they cannot read gives nothing.

// The cached device-independent bitmap as an image; null for any other kind of picture, and for a cache
// whose sizes do not hold.
QImage ReadCachedPicture(const CStorage& storage);
// Caches picture as a device-independent bitmap, replacing any cached picture; sizeHimetric is the
// object's natural size.
void WriteCachedPicture(CStorage& storage, const QImage& picture, CSize sizeHimetric);
// The type name the object gives for itself, or empty.
std::string ReadUserTypeName(const CStorage& storage);
