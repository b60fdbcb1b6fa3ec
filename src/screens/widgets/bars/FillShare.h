#pragma once

namespace GameCore {

/// How full a bar is; one without a length is empty.
inline float FillShare(double value, double length) {
    return length == 0.0 ? 0.0f : static_cast<float>(value / length);
}

}  // namespace GameCore
