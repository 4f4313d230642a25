#include "flight/GSurface.h"

#include "platform/render/LineRenderer.h"

namespace vyr {

namespace {

using namespace surface_faces;

// A member of one face, for the registry; M is SurfaceFace or the coefficients it holds.
template <class T, class M>
auto face(int f, T M::*member) {
    return [f, member](GSurface& s) -> T& { return s.faces[size_t(f)].*member; };
}

} // namespace

void GSurface::reflect(TypeBuilder<GSurface>& t) {
    const auto& keys = faceKeys();
    t.field("id", &GSurface::id)
        .state("lastPosition", &GSurface::lastPosition)
        .state("drag", &GSurface::drag)
        .state("lift", &GSurface::lift)
        .field("surfaceEnable", &GSurface::surfaceEnable)
        .field("surfaceEnableThin", &GSurface::surfaceEnableThin)
        .field("surfaceEnablePositive", &GSurface::surfaceEnablePositive)
        .field("surfaceEnableNegative", &GSurface::surfaceEnableNegative);
    for (int f = 0; f < count; ++f)
        t.field(keys[size_t(f)].surfaceEnable, face(f, &SurfaceFace::surfaceEnable));
    for (int f = 0; f < count; ++f)
        t.field(keys[size_t(f)].shape, face(f, &SurfaceFace::shape))
            .field(keys[size_t(f)].shapeParameter, face(f, &SurfaceFace::shapeParameter));
    for (int f = 0; f < count; ++f)
        t.field(keys[size_t(f)].behaviour, face(f, &SurfaceFace::behaviour));
    t.field("surfaceDebug", &GSurface::surfaceDebug)
        .state("cachedXScale", &GSurface::cachedXScale)
        .state("cachedYScale", &GSurface::cachedYScale)
        .state("cachedZScale", &GSurface::cachedZScale)
        .state("cachedXSurface", &GSurface::cachedXSurface)
        .state("cachedYSurface", &GSurface::cachedYSurface)
        .state("cachedZSurface", &GSurface::cachedZSurface);
    for (int f = 0; f < count; ++f)
        t.field(keys[size_t(f)].dragCoefficient, face(f, &SurfaceFace::dragCoefficient));
    forEachLiftCoefficient([&](LiftCoefficientAt at) {
        t.field(keys[size_t(at.face)].liftCoefficient[size_t(at.slot)],
                [at](GSurface& s) -> float& {
                    return s.faces[size_t(at.face)].liftCoefficient[size_t(at.slot)];
                });
    });
    t.state("lineRenderer", &GSurface::lineRenderer)
        .field("propWashFactor", &GSurface::propWashFactor)
        .field("coefficientExponent", &GSurface::coefficientExponent);
}

} // namespace vyr
