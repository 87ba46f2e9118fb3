/*
 * Makes the UI component types known to a ComponentRegistry under the names that templates use,
 * together with the values that can be set on each. Plain data is bound straight to a member with
 * Field, while values that need work when they change go through a setter with Property. Small
 * function templates add the fields that several types inherit from a common base, and a codec
 * teaches the registry's fields to read padding from JSON. The strings are the outward names:
 * renaming a member leaves templates working, but changing a string breaks those that use it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Padding as {"left": 10, "right": 10, "top": 5, "bottom": 5}.
template <>
struct FieldCodec<ui::Padding> {
    // Reads into a copy and assigns it at the end, so a failure leaves the padding untouched.
    // Sides that are not named keep their present values: {"left": 10} on a padding of 5 all round
    // gives 10, 5, 5, 5, and an empty object changes nothing. An unknown side or a value that is
    // not a number fails the whole read.
    static bool Read(const Json& j, ui::Padding& out, CloneContext& ctx) {
        if (!j.is_object()) return ctx.Fail("wants {\"left\", \"right\", \"top\", \"bottom\"}"), false;
        ui::Padding p = out;
        for (const auto& [key, value] : j.items()) {
            float* side = key == "left" ? &p.left : key == "right" ? &p.right : key == "top" ? &p.top
                        : key == "bottom" ? &p.bottom : nullptr;
            if (side == nullptr || !value.is_number()) return ctx.Fail("has a bad padding side \"" + key + "\""), false;
            *side = value.get<float>();
        }
        out = p;
        return true;
    }
};

} // namespace engine

namespace engine::ui {

namespace {

// Works on the concrete type's builder, so each widget type gets its own copy of the shared
// fields. Because color is inherited, &T::color is a pointer to a member of the base class, which
// Field has to accept for a builder of T.
template <class T>
void WidgetFields(ComponentTypeBuilder<T>& type) {
    type.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
}

// T must offer all six members by these names, as Button and Toggle do; a type that lacks one does
// not compile.
template <class T>
void PressableFields(ComponentTypeBuilder<T>& type) {
    type.Field("interactable", &T::interactable)
        .Field("targetWidget", &T::targetWidget)
        .Field("normalColor", &T::normalColor)
        .Field("pressedColor", &T::pressedColor)
        .Field("disabledColor", &T::disabledColor)
        .Field("pressedScale", &T::pressedScale);
}

template <class T>
void LayoutFields(ComponentTypeBuilder<T>& type) {
    type.Field("padding", &T::padding).Field("childAlignment", &T::childAlignment);
}

// The canvas and the rectangles laid out on it.
void RegisterCanvas(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // Every value goes through its setter, which also moves the object and resizes stretched
    // children. The offsets, sizeDelta and size all change the same stored size delta, so giving
    // several makes the result depend on the order they are applied in. Anchors matter too: size
    // 100 set under a 400 wide parent with anchors 0 to 1 stores -300, and moving both anchors to
    // 0.5 afterwards leaves a size of 0.
    registry.Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::SetSizeDelta)
        .Property("offsetMin", &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::SetOffsetMax)
        .Property("size", &RectTransform::SetSize);
}

// What draws: pictures and texts.
void RegisterWidgets(ComponentRegistry& registry) {
    // The builder is held in a variable so that the shared helper and the chain after it add to
    // the same type.
    auto image = registry.Register<Image>("Image");
    WidgetFields(image);
    image.Field("sprite", &Image::sprite)
        .Field("material", &Image::material)
        .Field("type", &Image::type)
        // "type" names the component in a template, so templates set the image's kind here (1: sliced).
        .Field("imageType", &Image::type)
        .Field("borderLowerLeft", &Image::borderLowerLeft)
        .Field("borderUpperRight", &Image::borderUpperRight)
        .Field("preserveAspect", &Image::preserveAspect);

    auto text = registry.Register<Text>("Text");
    WidgetFields(text);
    text.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .Field("minimumScale", &Text::minimumScale);
}

// What a finger works: buttons, toggles and scroll areas.
void RegisterControls(ComponentRegistry& registry) {
    auto button = registry.Register<Button>("Button");
    PressableFields(button);
    button.Field("onClick", &Button::onClick);

    // isOn is set without notifying, so a toggle that a template starts switched on does not raise
    // onValueChanged while it is being set up.
    auto toggle = registry.Register<Toggle>("Toggle");
    PressableFields(toggle);
    toggle.Field("checkmark", &Toggle::checkmark)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Property("isOn", &Toggle::SetIsOnWithoutNotify);
    registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

// What arranges, clips or fades a group of children.
void RegisterGroups(ComponentRegistry& registry) {
    // Has no fields, since the mask is a bare marker: having the component on an object is the
    // whole setting.
    registry.Register<RectMask>("RectMask");
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

    auto row = registry.Register<HorizontalLayout>("HorizontalLayout");
    LayoutFields(row);
    row.Field("spacing", &HorizontalLayout::spacing);
    auto column = registry.Register<VerticalLayout>("VerticalLayout");
    LayoutFields(column);
    column.Field("spacing", &VerticalLayout::spacing);
    auto grid = registry.Register<GridLayout>("GridLayout");
    LayoutFields(grid);
    // The grid's spacing is a Vec2, one gap for each axis, whereas a row or column takes a single
    // number under the same name.
    grid.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("constraint", &GridLayout::constraint)
        .Field("constraintCount", &GridLayout::constraintCount)
        .Field("startCorner", &GridLayout::startCorner)
        .Field("startAxis", &GridLayout::startAxis);
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace

// The single entry point; a new UI component type has to be added to one of these four groups to
// be registered here. No group uses what another has registered, so their order carries no meaning
// in this code.
void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterCanvas(registry);
    RegisterWidgets(registry);
    RegisterControls(registry);
    RegisterGroups(registry);
}

} // namespace engine::ui
