#include "widgets/NoneImage.h"

#include "engine/core/Serialization.h"
#include "engine/ui/VertexHelper.h"

KESTRO_DEFINE_TYPE(NoneImage, &KestroEngine::Image::StaticType(),
                   [](auto& t) { t.Field("showImage", &NoneImage::showImage); })

void NoneImage::OnPopulateMesh(KestroEngine::VertexHelper& vh) {
    if (showImage)
        Image::OnPopulateMesh(vh);
    else
        vh.Clear();
}
