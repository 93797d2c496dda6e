#pragma once

#include <korvane/KorvaneString.h>

#include <QByteArray>
#include <QString>

// The viewport manager's stored choices: its layout state, free key-value texts, a text kept
// in the open world's import parameters, and the display and navigation switches. Setters come
// before their getters.
class IViewportManagerSettings
{
public:
    virtual ~IViewportManagerSettings() = default;

    virtual void setState(const QByteArray &state) = 0;
    virtual QByteArray getState() const = 0;
    virtual void setValue(const char *key, const char *value) = 0;
    // Empty when the key was never stored or holds no text.
    virtual Korvane::String getValue(const char *key) const = 0;
    // Kept with the open world (reimports it); nothing happens without a world.
    virtual void setWorldViewportText(const char *text) = 0;
    virtual Korvane::String getWorldViewportText() const = 0;

    virtual void setSnapToGrid(bool value) = 0;
    virtual bool isSnapToGrid(bool default_value) const = 0;
    virtual void setSnapRotation(bool value) = 0;
    virtual bool isSnapRotation(bool default_value) const = 0;
    virtual void setSnapScale(bool value) = 0;
    virtual bool isSnapScale(bool default_value) const = 0;
    virtual void setLocalSpace(bool value) = 0;
    virtual bool isLocalSpace(bool default_value) const = 0;
    virtual void setShowBounds(bool value) = 0;
    virtual bool isShowBounds(bool default_value) const = 0;
    virtual void setShowWireframe(bool value) = 0;
    virtual bool isShowWireframe(bool default_value) const = 0;
    virtual void setShowHelpers(bool value) = 0;
    virtual bool isShowHelpers(bool default_value) const = 0;
    virtual void setGridStep(float value) = 0;
    virtual float getGridStep(float default_value) const = 0;
    virtual void setInvertMouseY(bool value) = 0;
    virtual bool isInvertMouseY(bool default_value) const = 0;
    virtual void setMouseSensitivity(float value) = 0;
    virtual float getMouseSensitivity(float default_value) const = 0;
    virtual void setShowGrid(bool value) = 0;
    virtual bool isShowGrid(bool default_value) const = 0;
    virtual void setShowGizmos(bool value) = 0;
    virtual bool isShowGizmos(bool default_value) const = 0;
    virtual void setShowIcons(bool value) = 0;
    virtual bool isShowIcons(bool default_value) const = 0;
    virtual void setShowStatistics(bool value) = 0;
    virtual bool isShowStatistics(bool default_value) const = 0;
    virtual void setRenderMode(const QString &mode) = 0;
    virtual QString getRenderMode() const = 0;
};
