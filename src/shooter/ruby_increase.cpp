#include "shooter/ruby_increase.h"

namespace beadline {

bool RubyIncrease::flag = false;

}  // namespace beadline
