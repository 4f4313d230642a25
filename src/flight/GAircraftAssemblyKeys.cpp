// The surface and pivot keys of labeled parts ("wing_surface_id:leftwing_exponent:2_",
// "flap_pivot_axis1:flaps_axis1max:30_"), in the order they are read: flags and shorthands for
// several fields come before the keys of single fields, so the more specific key wins.
#include "flight/GAircraftPartReader.h"

#include <initializer_list>

namespace vyr {
namespace {

// Sets the twelve lift coefficients to one value and leaves drag alone. A lift field added to
// SurfaceParams must be added to this list too, or "_nolift_" would miss it.
void setLift(SurfaceParams& s, float value) {
    for (float* f : {&s.coefficientXLiftWhenYPositiveFlow, &s.coefficientXLiftWhenYNegativeFlow,
                     &s.coefficientXLiftWhenZPositiveFlow, &s.coefficientXLiftWhenZNegativeFlow,
                     &s.coefficientYLiftWhenXPositiveFlow, &s.coefficientYLiftWhenXNegativeFlow,
                     &s.coefficientYLiftWhenZPositiveFlow, &s.coefficientYLiftWhenZNegativeFlow,
                     &s.coefficientZLiftWhenXPositiveFlow, &s.coefficientZLiftWhenXNegativeFlow,
                     &s.coefficientZLiftWhenYPositiveFlow, &s.coefficientZLiftWhenYNegativeFlow})
        *f = value;
}

} // namespace

// Changes s only where the name has a matching flag or key, apart from the shape types, which are
// worked out again, and the line renderer, which is set each time.
void readSurface(PartReader& r, SurfaceParams& s) {
    const std::string_view name = r.name();
    std::string caseSensitiveId;
    // This lookup serves the log line only. The id itself is stored by the "id" read below.
    if (GAircraft::FindString(name, "_id:", "_", caseSensitiveId))
        r.logLine("  {} id is [{}]", name, caseSensitiveId);

    // Comes before the lift keys so that one coefficient can be brought back: "_nolift_" with
    // "coefficientYLiftWhenXPositiveFlow:0.5" leaves that one at 0.5 and the other eleven at 0.
    if (contains(name, "_nolift_"))
        setLift(s, 0);
    constexpr auto laminar = TSurfaceBehaviourType::laminar_analysis;
    // The closing underscore is part of the token, so "_laminarflowx_" does not also match here
    // and switch all six directions. The axis flags add up: x and y together set four directions
    // and leave z as it was.
    if (contains(name, "_laminarflow_"))
        s.behaviourXPositive = s.behaviourYPositive = s.behaviourZPositive = s.behaviourXNegative =
            s.behaviourYNegative = s.behaviourZNegative = laminar;
    if (contains(name, "_laminarflowx_"))
        s.behaviourXPositive = s.behaviourXNegative = laminar;
    if (contains(name, "_laminarflowy_"))
        s.behaviourYPositive = s.behaviourYNegative = laminar;
    if (contains(name, "_laminarflowz_"))
        s.behaviourZPositive = s.behaviourZNegative = laminar;
    if (contains(name, "_debug_"))
        s.surfaceDebug = true;

    r.text("id", s.id);

    // Shapes are read from broad to narrow: six faces, then one axis, then one face, and last the
    // field names. With "shape:A", "shapex:B" and "shapexnegative:C", x- ends as C, x+ as B and
    // the four y and z faces as A.
    r.text("shape", s.shapeXPositiveParameter, s.shapeXNegativeParameter, s.shapeYPositiveParameter,
           s.shapeYNegativeParameter, s.shapeZPositiveParameter, s.shapeZNegativeParameter);
    r.text("shapex", s.shapeXPositiveParameter, s.shapeXNegativeParameter);
    r.text("shapey", s.shapeYPositiveParameter, s.shapeYNegativeParameter);
    r.text("shapez", s.shapeZPositiveParameter, s.shapeZNegativeParameter);
    r.text("shapexpositive", s.shapeXPositiveParameter);
    r.text("shapexnegative", s.shapeXNegativeParameter);
    r.text("shapeypositive", s.shapeYPositiveParameter);
    r.text("shapeynegative", s.shapeYNegativeParameter);
    r.text("shapezpositive", s.shapeZPositiveParameter);
    r.text("shapeznegative", s.shapeZNegativeParameter);
    r.text("shapeXPositiveParameter", s.shapeXPositiveParameter);
    r.text("shapeXNegativeParameter", s.shapeXNegativeParameter);
    r.text("shapeYPositiveParameter", s.shapeYPositiveParameter);
    r.text("shapeYNegativeParameter", s.shapeYNegativeParameter);
    r.text("shapeZPositiveParameter", s.shapeZPositiveParameter);
    r.text("shapeZNegativeParameter", s.shapeZNegativeParameter);

    // The types are derived only now, when the texts can no longer change; done earlier, a type
    // could belong to a text that a narrower key then replaced. The present type is passed along
    // with the text.
    s.shapeXPositive = shapeTypeFromParameter(s.shapeXPositiveParameter, s.shapeXPositive);
    s.shapeXNegative = shapeTypeFromParameter(s.shapeXNegativeParameter, s.shapeXNegative);
    s.shapeYPositive = shapeTypeFromParameter(s.shapeYPositiveParameter, s.shapeYPositive);
    s.shapeYNegative = shapeTypeFromParameter(s.shapeYNegativeParameter, s.shapeYNegative);
    s.shapeZPositive = shapeTypeFromParameter(s.shapeZPositiveParameter, s.shapeZPositive);
    s.shapeZNegative = shapeTypeFromParameter(s.shapeZNegativeParameter, s.shapeZNegative);
    // Logged after the conversion, so the line shows the types in effect, not the texts from the
    // name.
    r.logLine("  {} shape is [x+{}, x-{}, y+{}, y-{}, z+{}, z-{}]", name,
              fromTSurfaceShapeType(s.shapeXPositive), fromTSurfaceShapeType(s.shapeXNegative),
              fromTSurfaceShapeType(s.shapeYPositive), fromTSurfaceShapeType(s.shapeYNegative),
              fromTSurfaceShapeType(s.shapeZPositive), fromTSurfaceShapeType(s.shapeZNegative));

    // Unlike the shapes, these flags do not spread: each key writes its own field, so
    // surfaceEnablePositive leaves surfaceEnableXPositive untouched at this stage.
    r.flag("surfaceEnable", s.surfaceEnable);
    r.flag("surfaceEnableThin", s.surfaceEnableThin);
    r.flag("surfaceEnablePositive", s.surfaceEnablePositive);
    r.flag("surfaceEnableNegative", s.surfaceEnableNegative);
    r.flag("surfaceEnableXPositive", s.surfaceEnableXPositive);
    r.flag("surfaceEnableYPositive", s.surfaceEnableYPositive);
    r.flag("surfaceEnableZPositive", s.surfaceEnableZPositive);
    r.flag("surfaceEnableXNegative", s.surfaceEnableXNegative);
    r.flag("surfaceEnableYNegative", s.surfaceEnableYNegative);
    r.flag("surfaceEnableZNegative", s.surfaceEnableZNegative);

    // A drag key covers both flow directions of its axis, and no key is read for one direction
    // alone. Lift has a key for each combination.
    r.number("coefficientXDrag", s.coefficientXDragWhenXPositiveFlow,
             s.coefficientXDragWhenXNegativeFlow);
    r.number("coefficientYDrag", s.coefficientYDragWhenYPositiveFlow,
             s.coefficientYDragWhenYNegativeFlow);
    r.number("coefficientZDrag", s.coefficientZDragWhenZPositiveFlow,
             s.coefficientZDragWhenZNegativeFlow);
    r.number("coefficientXLiftWhenYPositiveFlow", s.coefficientXLiftWhenYPositiveFlow);
    r.number("coefficientXLiftWhenYNegativeFlow", s.coefficientXLiftWhenYNegativeFlow);
    r.number("coefficientXLiftWhenZPositiveFlow", s.coefficientXLiftWhenZPositiveFlow);
    r.number("coefficientXLiftWhenZNegativeFlow", s.coefficientXLiftWhenZNegativeFlow);
    r.number("coefficientYLiftWhenXPositiveFlow", s.coefficientYLiftWhenXPositiveFlow);
    r.number("coefficientYLiftWhenXNegativeFlow", s.coefficientYLiftWhenXNegativeFlow);
    r.number("coefficientYLiftWhenZPositiveFlow", s.coefficientYLiftWhenZPositiveFlow);
    r.number("coefficientYLiftWhenZNegativeFlow", s.coefficientYLiftWhenZNegativeFlow);
    r.number("coefficientZLiftWhenXPositiveFlow", s.coefficientZLiftWhenXPositiveFlow);
    r.number("coefficientZLiftWhenXNegativeFlow", s.coefficientZLiftWhenXNegativeFlow);
    r.number("coefficientZLiftWhenYPositiveFlow", s.coefficientZLiftWhenYPositiveFlow);
    r.number("coefficientZLiftWhenYNegativeFlow", s.coefficientZLiftWhenYNegativeFlow);

    s.lineRenderer = ensureLineRenderer(r.object());

    // The short and the full name share a field and the full one is read second, so "wash:0.5"
    // with "propWashFactor:0.8" gives 0.8. The exponent pair works the same way.
    r.number("wash", s.propWashFactor);
    r.number("propWashFactor", s.propWashFactor);
    r.number("exponent", s.coefficientExponent);
    r.number("coefficientExponent", s.coefficientExponent);
}

// Settles the axis, the offsets, the three input channels and the limits, in that order. Where
// several spellings lead to one field, the last one read wins.
void readPivot(PartReader& r, PivotParams& p) {
    const std::string_view name = r.name();
    // True as soon as one token occurs in the name, false for an empty list. It is a plain
    // substring test, so the underscores in the tokens are what keeps "up" from matching inside a
    // longer word.
    const auto hasAny = [&](std::initializer_list<std::string_view> tokens) {
        for (std::string_view t : tokens)
            if (contains(name, t))
                return true;
        return false;
    };
    // The three tests are separate ifs, not a chain, so a later match replaces an earlier one:
    // "_forward_up_" ends as up, and right beats both. Without a match the axis keeps its value.
    // The bare words count wherever they stand, so "flap_right_pivot" selects the right axis.
    if (hasAny({"_forward_", "_fwd_", "_pivotforward_", "_pivotfwd_", "_pivot:forward_",
                "_pivot:fwd_"})) {
        p.rotationPivotAxis = TAxisOrientation::forward;
        r.logLine("  {} axis_rotation is <forward>", name);
    }
    if (hasAny({"_up_", "_pivotup_", "_pivot:up_"})) {
        p.rotationPivotAxis = TAxisOrientation::up;
        r.logLine("  {} axis_rotation is <up>", name);
    }
    if (hasAny({"_right_", "_pivotright_", "_pivot:right_"})) {
        p.rotationPivotAxis = TAxisOrientation::right;
        r.logLine("  {} axis_rotation is <right>", name);
    }

    // The forward offset has five spellings, the other two have three each. The field's full name
    // comes last in its group and therefore wins.
    r.number("offsetfwd", p.rotationAroundForwardOffset);
    r.number("offsetforward", p.rotationAroundForwardOffset);
    r.number("offsetup", p.rotationAroundUpOffset);
    r.number("offsetright", p.rotationAroundRightOffset);
    r.number("fwdoffset", p.rotationAroundForwardOffset);
    r.number("forwardoffset", p.rotationAroundForwardOffset);
    r.number("rotationAroundForwardOffset", p.rotationAroundForwardOffset);
    r.number("upoffset", p.rotationAroundUpOffset);
    r.number("rotationAroundUpOffset", p.rotationAroundUpOffset);
    r.number("rightoffset", p.rotationAroundRightOffset);
    r.number("rotationAroundRightOffset", p.rotationAroundRightOffset);

    // References into p for one input channel, so a single loop can read all three. The digit
    // builds both key families, "axis1..." and "ch1...".
    struct Channel {
        char digit;
        pivot::TAxisSource& source;
        std::string& sourceName;
        float& angleWhenMin;
        float& angleWhenMax;
        float& turnsPerUnit;
    };
    // Filled by position: the three floats must stay in the order min, max, turns, since a swap
    // would compile unnoticed.
    const Channel channels[] = {
        {'1', p.ch1Source, p.ch1SourceName, p.ch1PivotAngleWhenMin, p.ch1PivotAngleWhenMax,
         p.ch1PivotTurnsPerUnit},
        {'2', p.ch2Source, p.ch2SourceName, p.ch2PivotAngleWhenMin, p.ch2PivotAngleWhenMax,
         p.ch2PivotTurnsPerUnit},
        {'3', p.ch3Source, p.ch3SourceName, p.ch3PivotAngleWhenMin, p.ch3PivotAngleWhenMax,
         p.ch3PivotTurnsPerUnit},
    };
    for (const Channel& c : channels) {
        const std::string axis = std::string("axis") + c.digit;
        const std::string ch = std::string("ch") + c.digit;
        // Without an "axis1" key the lines below still assign name and source, so the text must
        // start as the present source. For a source of any that is the stored name, since the word
        // for any would lose which pivot was meant; for the others it is the source's own text.
        std::string source(c.source == pivot::TAxisSource::any ? std::string_view(c.sourceName)
                                                               : fromTAxisSource(c.source));
        r.text(axis, source);
        // The text is kept as the name and also turned into a source. For "axis1:flaps" the name
        // is "flaps", and toTAxisSource decides what kind of source that is.
        c.sourceName = source;
        c.source = toTAxisSource(source);
        // Changes the name alone: the source was already worked out from the axis text and is not
        // worked out again.
        r.text(ch + "SourceName", c.sourceName);
        // Each value has a short and a long key, the long one read second. "axis1max:30" sets
        // ch1PivotAngleWhenMax to 30 unless the long key is there too.
        r.number(axis + "min", c.angleWhenMin);
        r.number(ch + "PivotAngleWhenMin", c.angleWhenMin);
        r.number(axis + "max", c.angleWhenMax);
        r.number(ch + "PivotAngleWhenMax", c.angleWhenMax);
        r.number(axis + "mul", c.turnsPerUnit);
        r.number(ch + "PivotTurnsPerUnit", c.turnsPerUnit);
    }

    // Read outside the loop because the limits belong to the pivot as a whole, not to one of its
    // channels.
    r.number("min", p.limitMin);
    r.number("limitMin", p.limitMin);
    r.number("max", p.limitMax);
    r.number("limitMax", p.limitMax);
}

} // namespace vyr
