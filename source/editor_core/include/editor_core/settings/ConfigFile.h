#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QVariant>

// One settings file: a JSON object of keys and values, read once when the object is made and
// written through on every change. A missing file reads as empty; a file that is not a JSON
// object gives the defaults and one warning and is left alone until a value is set.
//
// Values keep their type: bool, numbers, texts, lists and hashes as JSON; byte arrays as
// {"@bytes": "<base64>"}; any other streamable QVariant as {"@variant": "<base64 QDataStream>"}.
// A typed getter returns the default when the key is missing or holds another kind of value.
class ConfigFile
{
public:
    explicit ConfigFile(QString path);
    ConfigFile(const ConfigFile &) = delete;
    ConfigFile &operator=(const ConfigFile &) = delete;

    const QString &path() const { return path_; }

    bool exists(const QString &key) const;
    bool getBool(const QString &key, bool default_value) const;
    int getInt(const QString &key, int default_value) const;
    float getFloat(const QString &key, float default_value) const;
    double getDouble(const QString &key, double default_value) const;
    QString getString(const QString &key, const QString &default_value = QString()) const;
    QByteArray getBytes(const QString &key, const QByteArray &default_value = QByteArray()) const;
    QVariant getVariant(const QString &key, const QVariant &default_value = QVariant()) const;
    QVariantHash getVariantHash(const QString &key, const QVariantHash &default_value = QVariantHash()) const;

    // Stores the value and writes the file (whole or not at all: Korvane::writeWholeFile). False
    // when the file could not be written; the value is kept and the next set or flush tries again.
    bool set(const QString &key, const QVariant &value);
    bool remove(const QString &key);
    // Writes the file when an earlier write failed; true when the file holds every value.
    bool flush();

private:
    void load();
    QJsonValue value(const QString &key) const;
    bool write();

    const QString path_;
    mutable QMutex mutex_;
    QJsonObject values_;
    bool dirty_ = false;
};

// One stored value: the file that keeps it and its key. Sections are made of these.
struct ConfigParameter
{
    ConfigFile *file;
    QString key;

    bool exists() const { return file->exists(key); }
    bool getBool(bool default_value) const { return file->getBool(key, default_value); }
    int getInt(int default_value) const { return file->getInt(key, default_value); }
    float getFloat(float default_value) const { return file->getFloat(key, default_value); }
    QString getString(const QString &default_value = QString()) const { return file->getString(key, default_value); }
    QByteArray getBytes(const QByteArray &default_value = QByteArray()) const { return file->getBytes(key, default_value); }
    QVariant getVariant(const QVariant &default_value = QVariant()) const { return file->getVariant(key, default_value); }
    QVariantHash getVariantHash(const QVariantHash &default_value = QVariantHash()) const
    {
        return file->getVariantHash(key, default_value);
    }
    bool set(const QVariant &value) const { return file->set(key, value); }
    bool remove() const { return file->remove(key); }
};
