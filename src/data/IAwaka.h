// The load hook of a data asset: runs once, when a scene first uses the asset
// (AssetSlot calls it right after the asset is made with its authored values).
#pragma once

namespace data {

class IAwaka {
public:
    virtual ~IAwaka() = default;

    // The asset holds its authored values; nothing has read it yet.
    virtual void Awake() = 0;

protected:
    IAwaka() = default;
    IAwaka(const IAwaka&) = default;
    IAwaka& operator=(const IAwaka&) = default;
};

} // namespace data
