#include "sheets/BoxRange.h"

#include "sheets/DataExchange.h"
#include "sheets/LayerDop.h"
#include "sheets/LayerSize.h"

void CBoxRange::Check(CDataExchange& dx, double value) const { dx.MinMaxFloat(static_cast<float>(value), min, max); }

const CBoxRange* CBoxRange::OfSeriesBox(int paramId)
{
    // The boxes whose pages check a range, each with its page's own range.
    for (int id : CLayerSize::kParamIds)
        if (id == paramId)
            return &CLayerSize::kValueRange;
    if (paramId == CLayerDop::kConcentrationParamId)
        return &CLayerDop::kConcentrationRange;
    return nullptr;
}
