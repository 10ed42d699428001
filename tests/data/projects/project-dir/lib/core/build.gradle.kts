android {
    compileSdk = 33
}
