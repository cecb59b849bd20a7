#include "shooter/ruby_increase.h"

namespace beadline {

bool RubyIncrease::flag = true;

}  // namespace beadline
