/*
 * Stores numeric settings in a node's text attributes as space-separated numbers.
 * getAttributeFloats parses through parseNumberList and setAttributeFloats writes numbers in "%g"
 * style. World lights and players build their colour, intensity, field of view and clip planes on
 * this pair. Each getter starts from a default that survives a missing or malformed attribute.
 */
#include "NumberText.h"

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneNode.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace Korvane {

bool Node::getAttributeFloats(const char *name, float *values, int count) const
{
    std::vector<float> parsed;
    // The count must match exactly. On failure `values` is left untouched, so the caller's
    // defaults stand.
    if (!detail::parseNumberList(getAttribute(name), parsed) || int(parsed.size()) != count)
        return false;
    std::copy(parsed.begin(), parsed.end(), values);
    return true;
}

void Node::setAttributeFloats(const char *name, const float *values, int count)
{
    // printf's "%g" without its cost: viewports set their player's attributes on every frame.
    std::string text;
    for (int i = 0; i < count; ++i) {
        char number[32];
        const std::to_chars_result result
            = std::to_chars(number, number + sizeof(number), double(values[i]), std::chars_format::general, 6);
        if (i)
            text += ' ';
        text.append(number, result.ptr);
    }
    setAttribute(name, text.c_str());
}

Ptr<LightWorld> LightWorld::create(const Math::vec4 &color)
{
    Ptr<LightWorld> light = create();
    light->setColor(color);
    return light;
}

Math::vec4 LightWorld::getColor() const
{
    // Defaults to opaque white when the attribute is missing or not four numbers.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    getAttributeFloats("color", c, 4);
    return {c[0], c[1], c[2], c[3]};
}

void LightWorld::setColor(const Math::vec4 &color)
{
    const float c[4] = {color.x, color.y, color.z, color.w};
    setAttributeFloats("color", c, 4);
}

float LightWorld::getIntensity() const
{
    float intensity = 1.0f;
    getAttributeFloats("intensity", &intensity, 1);
    return intensity;
}

void LightWorld::setIntensity(float intensity)
{
    setAttributeFloats("intensity", &intensity, 1);
}

float LightWorld::getShadowCascadeBorder(int cascade) const
{
    // Four cascades; any other index reads 0 and ignores writes.
    return cascade >= 0 && cascade < 4 ? shadow_cascade_borders_[cascade] : 0.0f;
}

void LightWorld::setShadowCascadeBorder(int cascade, float border)
{
    if (cascade >= 0 && cascade < 4)
        shadow_cascade_borders_[cascade] = border;
}

float Player::attributeFloat(const char *name, float fallback) const
{
    float value = fallback;
    // Unparsable, zero or negative values give the fallback. Example: fov "0" reads as 60.
    return getAttributeFloats(name, &value, 1) && value > 0.0f ? value : fallback;
}

float Player::getFov() const
{
    return attributeFloat("fov", 60.0f);
}

void Player::setFov(float fov)
{
    setAttributeFloats("fov", &fov, 1);
}

float Player::getZNear() const
{
    return attributeFloat("near", 0.01f);
}

void Player::setZNear(float znear)
{
    setAttributeFloats("near", &znear, 1);
}

float Player::getZFar() const
{
    return attributeFloat("far", 1000.0f);
}

void Player::setZFar(float zfar)
{
    setAttributeFloats("far", &zfar, 1);
}

Ptr<Camera> Player::getCamera() const
{
    Ptr<Camera> camera = Camera::create();
    camera->setModelview(Math::inverse(getWorldTransform()));
    // The camera looks from the player's world transform with an aspect ratio of 1.0.
    camera->setPerspective(getFov(), 1.0f, getZNear(), getZFar());
    return camera;
}

} // namespace Korvane
