// Names of the advertising SDK's enumerations, for log lines.
#include "platform/services/AdsMediation.h"

namespace platform {

std::string_view AdsMediation::positionName(BannerPosition position) {
    switch (position) {
    case BannerPosition::Top:
        return "top";
    case BannerPosition::Bottom:
        return "bottom";
    }
    return "unknown";
}

std::string_view AdsMediation::sizeName(BannerSize size) {
    switch (size) {
    case BannerSize::Standard:
        return "standard";
    case BannerSize::Large:
        return "large";
    case BannerSize::Rectangle:
        return "rectangle";
    case BannerSize::Smart:
        return "smart";
    }
    return "unknown";
}

} // namespace platform
