#include "platform/qt/qt_resources.h"

namespace {

class CNoPictures : public CPictureProvider {
public:
    QIcon Icon(UINT) const override { return {}; }
    QPixmap Bitmap(UINT) const override { return {}; }
    std::vector<QIcon> ToolbarImages(UINT) const override { return {}; }
};

const CNoPictures g_none;
const CPictureProvider* g_pictures = &g_none;

} // namespace

const CPictureProvider& Pictures()
{
    return *g_pictures;
}

const CPictureProvider* SetPictures(const CPictureProvider* provider)
{
    const CPictureProvider* old = g_pictures == &g_none ? nullptr : g_pictures;
    g_pictures = provider ? provider : &g_none;
    return old;
}
