#pragma once
// The HUD's car offer as the car seller stand sees it: the stand shows its offer while the
// player stands at it. The gameplay HUD implements it and registers it as a world service;
// without one the stand offers nothing.

namespace vyr {

class CarSelection;

class CarOfferHud {
public:
    virtual ~CarOfferHud() = default;
    virtual void ShowCarBuy(CarSelection& seller) = 0;
    virtual void HideCarBuy() = 0;
};

} // namespace vyr
