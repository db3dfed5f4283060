#pragma once
// A data asset with start-up work, run once by the data-asset registry at boot.
class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Init() = 0;
};
