// The styles cxStyle1 to cxStyle23 and the style sheets Default and Default2 of the data
// module's style repository.
#pragma once

namespace zgrid {
class StyleRepository;
}

void addMainStyles(zgrid::StyleRepository &repository);
