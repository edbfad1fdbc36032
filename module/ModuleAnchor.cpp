// The control module's own translation unit; everything else comes from the linked libraries.
