#pragma once

namespace foundation {

/// One named part of a user-data file.
class IDataBucket {
public:
    virtual ~IDataBucket() = default;

    /// Empties the bucket to its defaults.
    virtual void Clear() = 0;
    /// A place for work after loading. The owner calls it, if anyone does.
    virtual void PostDeserialise() {}
};

/// The older name of a bucket's base.
using DataBucketBase [[deprecated("Implement IDataBucket")]] = IDataBucket;

} // namespace foundation
