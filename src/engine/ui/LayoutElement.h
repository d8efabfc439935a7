/*
 * Stores layout sizes set by hand and hands them out unchanged through the layout interfaces. Each
 * setter goes through Set(), which queues a rebuild only when the value differs, so writing the
 * same value repeatedly is cheap.
 */
#pragma once
// LayoutElement: designer overrides of an object's layout sizes. It wins over
// the object's other elements (priority 1); a value below 0 leaves that
// property to them. ignoreLayout takes the object out of its parent's group.

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool value) { Set(m_IgnoreLayout, value); }
    float minWidth() const override { return m_MinWidth; }
    void SetMinWidth(float value) { Set(m_MinWidth, value); }
    float minHeight() const override { return m_MinHeight; }
    void SetMinHeight(float value) { Set(m_MinHeight, value); }
    float preferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float value) { Set(m_PreferredWidth, value); }
    float preferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float value) { Set(m_PreferredHeight, value); }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float value) { Set(m_FlexibleWidth, value); }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float value) { Set(m_FlexibleHeight, value); }
    int layoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int value) { Set(m_LayoutPriority, value); }

    // Nothing to prepare: the sizes are stored values, not measured from content or children.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

protected:
    // Enabling or disabling changes whether these values count at all, so the layout is queued
    // even though no field changed.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    // Does not test whether the component is live, since OnDisable() relies on it to queue the
    // layout.
    void SetDirty();

    bool m_IgnoreLayout = false;
    // Sizes start at -1, so a newly added element overrides nothing until a setter is called.
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
    int m_LayoutPriority = 1;
};

}  // namespace engine
