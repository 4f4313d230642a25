// The surface and pivot keys of labeled parts ("wing_surface_id:leftwing_exponent:2_",
// "flap_pivot_axis1:flaps_axis1max:30_"), in the order they are read: flags and shorthands for
// several fields come before the keys of single fields, so the more specific key wins.
#include "flight/GAircraftPartReader.h"

#include <initializer_list>

namespace vyr {

void readSurface(PartReader& r, SurfaceParams& s) {
    using namespace surface_faces;
    const std::string_view name = r.name();
    std::string caseSensitiveId;
    if (GAircraft::FindString(name, "_id:", "_", caseSensitiveId))
        r.logLine("  {} id is [{}]", name, caseSensitiveId);

    auto& faces = s.faces;
    const auto face = [&](int axis, int side) -> SurfaceFace& {
        return faces[size_t(index(axis, side))];
    };
    if (contains(name, "_nolift_"))
        for (SurfaceFace& f : faces)
            f.liftCoefficient = {0, 0};
    constexpr auto laminar = TSurfaceBehaviourType::laminar_analysis;
    if (contains(name, "_laminarflow_"))
        for (SurfaceFace& f : faces)
            f.behaviour = laminar;
    constexpr std::string_view laminarAxis[3] = {"_laminarflowx_", "_laminarflowy_",
                                                 "_laminarflowz_"};
    for (int axis = X; axis <= Z; ++axis)
        if (contains(name, laminarAxis[axis]))
            face(axis, 0).behaviour = face(axis, 1).behaviour = laminar;
    if (contains(name, "_debug_"))
        s.surfaceDebug = true;

    r.text("id", s.id);

    r.text("shape", face(X, 0).shapeParameter, face(X, 1).shapeParameter, face(Y, 0).shapeParameter,
           face(Y, 1).shapeParameter, face(Z, 0).shapeParameter, face(Z, 1).shapeParameter);
    constexpr std::string_view shapeAxis[3] = {"shapex", "shapey", "shapez"};
    for (int axis = X; axis <= Z; ++axis)
        r.text(shapeAxis[axis], face(axis, 0).shapeParameter, face(axis, 1).shapeParameter);
    const auto& keys = faceKeys();
    const auto key = [&](int axis, int side) -> const FaceKeys& {
        return keys[size_t(index(axis, side))];
    };
    for (int axis = X; axis <= Z; ++axis)
        for (int side = 0; side < 2; ++side)
            r.text(key(axis, side).shapeKey, face(axis, side).shapeParameter);
    for (int axis = X; axis <= Z; ++axis)
        for (int side = 0; side < 2; ++side)
            r.text(key(axis, side).shapeParameter, face(axis, side).shapeParameter);

    for (SurfaceFace& f : faces)
        f.shape = shapeTypeFromParameter(f.shapeParameter, f.shape);
    r.logLine("  {} shape is [x+{}, x-{}, y+{}, y-{}, z+{}, z-{}]", name,
              fromTSurfaceShapeType(face(X, 0).shape), fromTSurfaceShapeType(face(X, 1).shape),
              fromTSurfaceShapeType(face(Y, 0).shape), fromTSurfaceShapeType(face(Y, 1).shape),
              fromTSurfaceShapeType(face(Z, 0).shape), fromTSurfaceShapeType(face(Z, 1).shape));

    r.flag("surfaceEnable", s.surfaceEnable);
    r.flag("surfaceEnableThin", s.surfaceEnableThin);
    r.flag("surfaceEnablePositive", s.surfaceEnablePositive);
    r.flag("surfaceEnableNegative", s.surfaceEnableNegative);
    for (int f = 0; f < surface_faces::count; ++f)
        r.flag(keys[size_t(f)].surfaceEnable, faces[size_t(f)].surfaceEnable);

    // "coefficientXDrag" sets both X faces' drag.
    constexpr std::string_view dragAxis[3] = {"coefficientXDrag", "coefficientYDrag",
                                              "coefficientZDrag"};
    for (int axis = X; axis <= Z; ++axis)
        r.number(dragAxis[axis], face(axis, 0).dragCoefficient, face(axis, 1).dragCoefficient);
    forEachLiftCoefficient([&](LiftCoefficientAt at) {
        r.number(keys[size_t(at.face)].liftCoefficient[size_t(at.slot)],
                 faces[size_t(at.face)].liftCoefficient[size_t(at.slot)]);
    });

    s.lineRenderer = ensureLineRenderer(r.object());

    r.number("wash", s.propWashFactor);
    r.number("propWashFactor", s.propWashFactor);
    r.number("exponent", s.coefficientExponent);
    r.number("coefficientExponent", s.coefficientExponent);
}

void readPivot(PartReader& r, PivotParams& p) {
    const std::string_view name = r.name();
    const auto hasAny = [&](std::initializer_list<std::string_view> tokens) {
        for (std::string_view t : tokens)
            if (contains(name, t))
                return true;
        return false;
    };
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

    for (size_t i = 0; i < p.channels.size(); ++i) {
        PivotChannel& c = p.channels[i];
        const std::string digit = std::to_string(i + 1);
        const std::string axis = "axis" + digit;
        const std::string ch = "ch" + digit;
        std::string source(c.source == pivot::TAxisSource::any ? std::string_view(c.sourceName)
                                                               : fromTAxisSource(c.source));
        r.text(axis, source);
        c.sourceName = source;
        c.source = toTAxisSource(source);
        r.text(ch + "SourceName", c.sourceName);
        r.number(axis + "min", c.angleWhenMin);
        r.number(ch + "PivotAngleWhenMin", c.angleWhenMin);
        r.number(axis + "max", c.angleWhenMax);
        r.number(ch + "PivotAngleWhenMax", c.angleWhenMax);
        r.number(axis + "mul", c.turnsPerUnit);
        r.number(ch + "PivotTurnsPerUnit", c.turnsPerUnit);
    }

    r.number("min", p.limitMin);
    r.number("limitMin", p.limitMin);
    r.number("max", p.limitMax);
    r.number("limitMax", p.limitMax);
}

} // namespace vyr
