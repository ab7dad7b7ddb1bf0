// A data asset that can go back to its defaults: it restores them, then saves
// its record or deletes the stored one.
#pragma once

namespace data {

class IResetData {
public:
    virtual ~IResetData() = default;

    virtual void ResetData() = 0;

protected:
    IResetData() = default;
    IResetData(const IResetData&) = default;
    IResetData& operator=(const IResetData&) = default;
};

} // namespace data
