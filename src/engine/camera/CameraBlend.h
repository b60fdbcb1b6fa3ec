#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/scene/Object.h"

namespace Engine {

enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };
ENUM_NAMES(BlendStyle, Cut, EaseInOut, EaseIn, EaseOut, Linear);

/// How the view passes from one virtual camera to the next. Without a time it is a cut.
struct CameraBlend {
    static void Describe(Fields<CameraBlend>& fields);

    float BlendTime() const { return style == BlendStyle::Cut ? 0.0f : time; }  ///< s
    /// The new camera's share of the view, 0 to 1.
    float WeightAfter(float seconds) const;

    BlendStyle style = BlendStyle::EaseInOut;
    float time = 0.0f;  ///< s
};

/// Blends for particular pairs of cameras, by the names of their objects.
class CameraBlendSettings : public DataAsset {
public:
    static void Describe(Fields<CameraBlendSettings>& fields);

    /// The first entry that fits.
    std::optional<CameraBlend> Find(std::string_view from, std::string_view to) const;

private:
    struct Entry : CameraBlend {
        static void Describe(Fields<Entry>& fields);

        std::string from;  ///< empty for any camera
        std::string to;
    };

    std::vector<Entry> _blends;
};

}  // namespace Engine
