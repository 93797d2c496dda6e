#pragma once

#include <editor_core/settings/SettingManager.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>

// A tool's values among the user settings of the project, under a key prefix of its own such
// as "KorvaneEditor/VideoGrabber/": the key of a value is the prefix followed by its name, with
// no separator added. Made on the stack for one read or write pass, on the GUI thread; needs
// the settings storage, and without it every getter gives its default and setters do nothing.
class PrefixedUserSettings
{
public:
    explicit PrefixedUserSettings(const char *prefix)
        : settings_(KorvaneEditor::SettingManager::userSettings())
        , prefix_(prefix)
    {
    }

    // The prefix followed by the name; a null name gives the prefix alone.
    Korvane::StringStack<256> makeKey(const char *name) const
    {
        Korvane::StringStack<256> key;
        key.append(prefix_.get(), prefix_.size());
        key.append(name);
        return key;
    }

    bool getBool(const char *name, bool default_value) const
    {
        SOFT_ASSERT_RETURN(settings_, default_value);
        return settings_->getBool(makeKey(name).get(), default_value);
    }

    void setBool(const char *name, bool value)
    {
        SOFT_ASSERT(settings_);
        settings_->setBool(makeKey(name).get(), value);
    }

    int getInt(const char *name, int default_value) const
    {
        SOFT_ASSERT_RETURN(settings_, default_value);
        return settings_->getInt(makeKey(name).get(), default_value);
    }

    void setInt(const char *name, int value)
    {
        SOFT_ASSERT(settings_);
        settings_->setInt(makeKey(name).get(), value);
    }

    float getFloat(const char *name, float default_value) const
    {
        SOFT_ASSERT_RETURN(settings_, default_value);
        return settings_->getFloat(makeKey(name).get(), default_value);
    }

    void setFloat(const char *name, float value)
    {
        SOFT_ASSERT(settings_);
        settings_->setFloat(makeKey(name).get(), value);
    }

    Korvane::KGUID getGUID(const char *name, const Korvane::KGUID &default_value) const
    {
        SOFT_ASSERT_RETURN(settings_, default_value);
        return settings_->getGUID(makeKey(name).get(), default_value);
    }

    void setGUID(const char *name, const Korvane::KGUID &value)
    {
        SOFT_ASSERT(settings_);
        settings_->setGUID(makeKey(name).get(), value);
    }

    // A null default reads as "".
    Korvane::String getString(const char *name, const char *default_value) const
    {
        SOFT_ASSERT_RETURN(settings_, Korvane::String(default_value));
        return settings_->getString(makeKey(name).get(), default_value);
    }

    void setString(const char *name, const char *value)
    {
        SOFT_ASSERT(settings_);
        settings_->setString(makeKey(name).get(), value);
    }

private:
    KorvaneEditor::UserSettings *settings_;
    Korvane::StringStack<256> prefix_;
};
