/*
 * Keeps the program's current picture provider in one shared slot, which starts on a provider of
 * empty pictures.
 */
#include "platform/qt/qt_resources.h"

#include "platform/core/service_slot.h"

namespace {

class CNoPictures : public CPictureProvider {
public:
    QIcon Icon(UINT) const override { return {}; }
    QPixmap Bitmap(UINT) const override { return {}; }
    std::vector<QIcon> ToolbarImages(UINT) const override { return {}; }
};

// Both objects are constant-initialized, so they exist before any dynamic initializer in another
// source file can ask for a picture.
constinit const CNoPictures g_none;
constinit CServiceSlot<const CPictureProvider> g_pictures { g_none };

} // namespace

const CPictureProvider& Pictures()
{
    return g_pictures.Get();
}

const CPictureProvider* SetPictures(const CPictureProvider* provider)
{
    return g_pictures.Install(provider);
}
