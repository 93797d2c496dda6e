#pragma once

#include <QByteArray>

namespace world {

// The world presenter's stored state and its one switch.
class IWorldSettings
{
public:
    virtual ~IWorldSettings() = default;

    virtual QByteArray getState() const = 0;
    virtual void setState(const QByteArray &state) = 0;
    // Whether nodes the user creates become the selection; false until written.
    virtual bool isSelectCreatedNodes() const = 0;
    virtual void setSelectCreatedNodes(bool select) = 0;
};

} // namespace world
