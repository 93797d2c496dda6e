#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

class QComboBox;

// Two-way links between a stored value and the widget that edits it: the getter reads the value,
// update() shows it in the widget, and a choice in the widget goes straight to the setter.
namespace binds {

// A value as a binding's getter reads it: one value, or none when there is nothing to show.
template <typename T>
class Merged
{
public:
    Merged() = default;
    // Implicit, so that a getter may return a plain value.
    Merged(T value)
        : value_(std::move(value))
        , has_value_(true)
    {
    }

    bool hasValue() const { return has_value_; }
    const T &value() const { return value_; }

private:
    T value_{};
    bool has_value_ = false;
};

// The getter and setter half of a binding; subclasses show the value in their kind of widget.
template <typename T>
class BindingTemplate
{
public:
    using Getter = std::function<Merged<T>()>;
    using Setter = std::function<void(const T &)>;

    BindingTemplate(Getter getter, Setter setter)
        : getter_(std::move(getter))
        , setter_(std::move(setter))
    {
    }
    virtual ~BindingTemplate() = default;
    BindingTemplate(const BindingTemplate &) = delete;
    BindingTemplate &operator=(const BindingTemplate &) = delete;

    // Reads the value again and shows it.
    void update() { show(getter_()); }

protected:
    virtual void show(const Merged<T> &value) = 0;
    void store(const T &value) { setter_(value); }

private:
    Getter getter_;
    Setter setter_;
};

template <typename T>
class Binding;

// A text bound to a combo box whose items carry the possible texts as their data. A value that no
// item carries shows no item; choosing an item stores its data.
template <>
class Binding<QString> : public BindingTemplate<QString>
{
public:
    using BindingTemplate::BindingTemplate;
    ~Binding() override;

    // Binds the combo box in place of the one bound before.
    void attach(QComboBox *combo);

protected:
    void show(const Merged<QString> &value) override;

private:
    void detach();

    QPointer<QComboBox> combo_;
    QMetaObject::Connection connection_;
    bool showing_ = false;
};

} // namespace binds
